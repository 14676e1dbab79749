#include <unistd.h>

#include <array>
#include <iomanip>
#include <memory>
#include <span>
#include <sstream>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/picture_files.h"
#include "cli/picture_layers.h"
#include "cli/picture_options.h"
#include "cli/progress_line.h"
#include "compute/solve.h"
#include "files/file_io.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "formula/compile_formula.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "solver/run_computation.h"

namespace cli {

namespace {

std::vector<OptionSpec> SolveOptions() {
  std::vector<OptionSpec> options = kProblemOptions;
  options.push_back({"-o", "output"});
  options.push_back({nullptr, "csv"});
  options.push_back({nullptr, "json"});
  options.push_back({nullptr, "steps"});
  options.insert(options.end(), kPictureFileOptions.begin(),
                 kPictureFileOptions.end());
  options.insert(options.end(), kLayerOptions.begin(), kLayerOptions.end());
  options.push_back(kThemeOption);
  return options;
}

struct NumberOption {
  const char* option;  // long option name
  const char* name;    // the name the input dialog shows
  real::Real6 model::Problem::*member;
};

constexpr std::array<NumberOption, 4> kNumberOptions = {{
    {"xmin", "x_min", &model::Problem::x_min},
    {"xmax", "x_max", &model::Problem::x_max},
    {"y0", "y(x_min)", &model::Problem::y_start},
    {"accuracy", "e", &model::Problem::accuracy},
}};

using messages::Format;
using messages::MessageId;
using messages::Text;

int InputError(std::ostream& err, std::string_view reason) {
  err << Format(MessageId::CliInputError, {{"reason", reason}}) << '\n';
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
                                model::Problem& problem,
                                std::ostream& err) {
  if (auto formula = parsed.options.find("formula");
      formula != parsed.options.end()) {
    std::optional<std::string> cp437 = charset::Utf8ToCp437(formula->second);
    if (!cp437) {
      return InputError(err, Format(MessageId::CliFormulaNotCp437,
                                    {{"formula", formula->second}}));
    }
    if (cp437->size() > model::kMaxFormulaLength) {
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
          err, Format(in_syntax ? MessageId::CliNumberOutOfRange
                                : MessageId::CliNotANumber,
                      {{"field", number.name}, {"found", given->second}}));
    }
  }
  if (!(real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max))) {
    return InputError(err, Format(MessageId::CliNotLess,
                                  {{"x_min", ShortNumber(problem.x_min)},
                                   {"x_max", ShortNumber(problem.x_max)}}));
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

}  // namespace

int ReportCompileError(std::ostream& err,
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

namespace {

// Where the plot file goes: a file, stdout ("-"), or nowhere. Without any
// output option it goes to stdout.
std::optional<std::string> PlotFileTarget(const ParsedArgs& parsed) {
  if (auto output = parsed.options.find("output");
      output != parsed.options.end()) {
    return output->second;
  }
  for (const char* option : {"csv", "json", "steps"}) {
    if (parsed.options.contains(option)) {
      return std::nullopt;
    }
  }
  if (WantsPicture(parsed)) {
    return std::nullopt;
  }
  return "-";
}

// At most one output may go to stdout. Returns the exit code of a usage
// error, or nothing.
std::optional<int> CheckStreamOutputs(const ParsedArgs& parsed,
                                      std::ostream& err) {
  int to_stdout = PlotFileTarget(parsed) == "-" ? 1 : 0;
  for (const char* option : {"csv", "json", "steps"}) {
    auto value = parsed.options.find(option);
    if (value != parsed.options.end() && value->second == "-") {
      ++to_stdout;
    }
  }
  if (to_stdout > 1) {
    err << "dglplot: "
        << messages::Text(messages::MessageId::CliOneStreamOutput) << '\n';
    return kExitUsage;
  }
  return std::nullopt;
}

compute::SolveOptions ComputationFor(const ParsedArgs& parsed,
                                     const PictureOptions& picture) {
  compute::SolveOptions options;
  options.starts = picture.starts;
  options.view = picture.view;
  options.record_curve_values = parsed.options.contains("csv") ||
                                parsed.options.contains("json") ||
                                picture.layers.lines;
  options.record_steps = parsed.options.contains("steps");
  return options;
}

// The layers over the picture just computed: the problem's curve as values
// for lines or another view, then the added solutions.
draw::PictureLayers RunLayers(const PictureOptions& picture,
                              const compute::Result& run,
                              const formula::CodeField& code) {
  std::optional<std::vector<draw::CurveValue>> curve;
  if (!run.curves.empty() && (picture.layers.lines || picture.view)) {
    curve = CurveValues(run.curves.front());
  }
  const std::span<const compute::Curve> added =
      run.curves.empty() ? std::span<const compute::Curve>()
                         : std::span(run.curves).subspan(1);
  return LayersOf(picture, code, std::move(curve), added);
}

// Writes every output the options ask for: all files together (none is
// changed when one cannot be written), then the one stream output.
int WriteOutputs(const ParsedArgs& parsed,
                 const PictureOptions& picture,
                 const model::Problem& problem,
                 const compute::Result& run,
                 std::ostream& out,
                 std::ostream& err) {
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  std::vector<std::pair<std::string, std::string>> files;
  std::optional<std::string> stream_text;
  auto add = [&](const std::string& target, std::string bytes) {
    if (target == "-") {
      stream_text = std::move(bytes);
    } else {
      files.emplace_back(target, std::move(bytes));
    }
  };
  if (std::optional<std::string> target = PlotFileTarget(parsed)) {
    add(*target, files::PlotFileText(problem.formula, *run.plot));
  }
  if (auto error = AddPictureFiles(
          parsed, *run.plot, problem.formula, run.scale,
          RunLayers(picture, run, compiled.code), picture.theme, files)) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  if (auto csv = parsed.options.find("csv"); csv != parsed.options.end()) {
    add(csv->second, CurvesCsv(run.curves));
  }
  if (auto json = parsed.options.find("json"); json != parsed.options.end()) {
    add(json->second, ResultJson(problem, run));
  }
  if (auto steps = parsed.options.find("steps");
      steps != parsed.options.end()) {
    add(steps->second, StepsCsv(run.steps));
  }
  if (auto error = files::WriteFilesAtomically(files)) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  if (stream_text) {
    out.write(stream_text->data(),
              static_cast<std::streamsize>(stream_text->size()));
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
    return UsageError(err, Format(MessageId::CliUnexpectedArgument,
                                  {{"argument", parsed->operands.front()}}));
  }
  std::optional<PictureOptions> picture = ReadPictureOptions(*parsed, err);
  if (!picture) {
    return kExitUsage;
  }
  if (std::optional<int> exit = CheckStreamOutputs(*parsed, err)) {
    return *exit;
  }

  model::Problem problem;
  if (std::optional<int> exit = ReadProblem(*parsed, problem, err)) {
    return *exit;
  }
  const compute::Result run =
      SolveFromCommandLine(problem, ComputationFor(*parsed, *picture));
  if (std::optional<int> exit = ReportFailedRun(run, problem.formula, err)) {
    return *exit;
  }
  return WriteOutputs(*parsed, *picture, problem, run, out, err);
}

std::optional<int> ReadProblem(const ParsedArgs& parsed,
                               model::Problem& problem,
                               std::ostream& err) {
  if (AllValuesGiven(parsed)) {
    model::SetDefaults(problem);  // every value is replaced below
  } else if (auto error = files::LoadParameters(problem)) {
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

compute::Result SolveFromCommandLine(const model::Problem& problem,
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
    return ReportCompileError(err, formula, *run.compile_error);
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
