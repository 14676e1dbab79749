#include <unistd.h>

#include <array>
#include <iomanip>
#include <memory>
#include <sstream>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "compute/solve.h"
#include "formula/compile_formula.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "problem/parameter_file.h"
#include "problem/plot_file.h"
#include "real/conversion.h"
#include "solver/run_computation.h"

namespace cli {

namespace {

std::vector<OptionSpec> SolveOptions() {
  std::vector<OptionSpec> options = kProblemOptions;
  options.push_back({"-o", "output"});
  options.push_back({nullptr, "png"});
  return options;
}

struct NumberOption {
  const char* option;  // long option name
  const char* name;    // the name the input dialog shows
  real::Real6 problem::Problem::*member;
};

constexpr std::array<NumberOption, 4> kNumberOptions = {{
    {"xmin", "x_min", &problem::Problem::x_min},
    {"xmax", "x_max", &problem::Problem::x_max},
    {"y0", "y(x_min)", &problem::Problem::y_start},
    {"accuracy", "e", &problem::Problem::accuracy},
}};

using messages::MessageId;
using messages::Text;

int InputError(std::ostream& err,
               std::string_view reason,
               std::string_view typed = {}) {
  err << Text(MessageId::CliInputError) << reason << typed << '\n';
  return kExitDataError;
}

std::string ShortNumber(const real::Real6& number) {
  std::ostringstream text;
  text << std::setprecision(12) << real::LoadReal6(number);
  return text.str();
}

// Puts the values given on the command line into `problem`, converted as
// the input dialog converts its fields. Returns the exit code of an input
// error, or nothing.
std::optional<int> ApplyOptions(const ParsedArgs& parsed,
                                problem::Problem& problem,
                                std::ostream& err) {
  if (auto formula = parsed.options.find("formula");
      formula != parsed.options.end()) {
    std::optional<std::string> cp437 = charset::Utf8ToCp437(formula->second);
    if (!cp437) {
      return InputError(err, Text(MessageId::CliFormulaNotCp437),
                        formula->second);
    }
    if (cp437->size() > problem::kMaxFormulaLength) {
      return InputError(err, Text(MessageId::CliFormulaTooLong));
    }
    problem.formula = *cp437;
  }
  for (const NumberOption& number : kNumberOptions) {
    auto given = parsed.options.find(number.option);
    if (given == parsed.options.end()) {
      continue;
    }
    real::ConvStatus status;
    real::StrToReal(given->second, problem.*number.member, status);
    if (!status.conv_ok) {
      bool in_syntax = real::ScanReal(given->second).stop == 0;
      return InputError(
          err,
          std::string(number.name) +
              std::string(Text(in_syntax ? MessageId::CliNumberOutOfRange
                                         : MessageId::CliNotANumber)),
          "\"" + given->second + "\"");
    }
  }
  if (!(real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max))) {
    return InputError(err, "x_min = " + ShortNumber(problem.x_min) +
                               std::string(Text(MessageId::CliNotLess)) +
                               "x_max = " + ShortNumber(problem.x_max));
  }
  return std::nullopt;
}

bool AllValuesGiven(const ParsedArgs& parsed) {
  for (const char* option : {"formula", "xmin", "xmax", "y0", "accuracy"}) {
    if (!parsed.options.contains(option)) {
      return false;
    }
  }
  return true;
}

int CompileErrorExit(std::ostream& err,
                     const std::string& formula,
                     const formula::CompileError& error) {
  // The formula as it stands: a line feed in it is a character, shown as
  // its glyph, so that the caret line below stays aligned.
  err << charset::Cp437ToUtf8(formula) << '\n';
  PrintLine(
      err,
      std::string(static_cast<std::size_t>(error.position - 1), ' ') + "^");
  err << messages::Text(messages::CompileErrorId(error.kind)) << '\n';
  return kExitCompileError;
}

// Writes the plot file and the picture where the options ask for them.
int WriteOutputs(const ParsedArgs& parsed,
                 const std::string& formula,
                 const graph::PlotData& plot,
                 std::ostream& out,
                 std::ostream& err) {
  auto output = parsed.options.find("output");
  auto png = parsed.options.find("png");
  bool to_stdout = output == parsed.options.end() ? png == parsed.options.end()
                                                  : output->second == "-";
  if (output != parsed.options.end() && !to_stdout) {
    if (auto error = problem::WritePlotFile(output->second, formula, plot)) {
      PrintFileError(err, *error);
      return kExitCantCreate;
    }
  }
  if (png != parsed.options.end()) {
    if (auto error = WritePlotPng(png->second, formula, plot)) {
      PrintFileError(err, *error);
      return kExitCantCreate;
    }
  }
  if (to_stdout) {
    std::string text = problem::PlotFileText(formula, plot);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      err << Text(MessageId::CliStdoutWriteError) << '\n';
      return kExitCantCreate;
    }
  }
  return kExitOk;
}

}  // namespace

const std::vector<OptionSpec> kProblemOptions = {
    {"-f", "formula"}, {nullptr, "xmin"},  {nullptr, "xmax"},
    {nullptr, "y0"},   {"-e", "accuracy"},
};

int RunSolve(const std::vector<std::string>& args,
             std::ostream& out,
             std::ostream& err) {
  std::optional<ParsedArgs> parsed = ParseArgs(args, SolveOptions(), err);
  if (!parsed) {
    return kExitUsage;
  }
  if (!parsed->operands.empty()) {
    return UsageError(err, Text(MessageId::CliUnexpectedArgument),
                      parsed->operands.front());
  }

  problem::Problem problem;
  if (std::optional<int> exit = ReadProblem(*parsed, problem, err)) {
    return *exit;
  }
  const compute::Result run = SolveFromCommandLine(problem);
  if (std::optional<int> exit = ReportFailedRun(run, problem.formula, err)) {
    return *exit;
  }
  return WriteOutputs(*parsed, problem.formula, *run.plot, out, err);
}

std::optional<int> ReadProblem(const ParsedArgs& parsed,
                               problem::Problem& problem,
                               std::ostream& err) {
  if (AllValuesGiven(parsed)) {
    problem::SetDefaults(problem);  // every value is replaced below
  } else if (auto error = problem::LoadParameters(problem)) {
    PrintFileError(err, *error);
    return kExitNoInput;
  }
  return ApplyOptions(parsed, problem, err);
}

bool HasProblemOption(const ParsedArgs& parsed) {
  for (const OptionSpec& option : kProblemOptions) {
    if (parsed.options.contains(option.long_name)) {
      return true;
    }
  }
  return false;
}

compute::Result SolveFromCommandLine(const problem::Problem& problem,
                                     compute::SolveOptions options) {
  InterruptGuard interrupt;
  ProgressLine line(STDERR_FILENO);
  options.progress = line.Callback();
  compute::Result run = compute::Solve(problem, options);
  line.Clear();
  if (InterruptGuard::Interrupted()) {
    run.cancelled = true;  // also when Ctrl-C came after the last check
  }
  return run;
}

std::optional<int> ReportFailedRun(const compute::Result& run,
                                   const std::string& formula,
                                   std::ostream& err) {
  if (run.cancelled) {
    return kExitInterrupted;
  }
  if (run.compile_error) {
    return CompileErrorExit(err, formula, *run.compile_error);
  }
  if (run.fault) {
    for (const std::string& line : messages::FaultMessageLines(
             run.fault->kind, run.fault->x, run.fault->y)) {
      err << line << '\n';
    }
    return kExitRunFault;
  }
  return std::nullopt;
}

}  // namespace cli
