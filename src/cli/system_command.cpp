// dglplot solve --dx … --dy …: computes a system and writes its pictures
// and numbers with the scalar solve's rules (all files or none, at most one
// output on standard output).
#include "cli/system_command.h"

#include <unistd.h>

#include <array>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/picture_files.h"
#include "cli/progress_line.h"
#include "cli/system_data_files.h"
#include "draw/draw_phase.h"
#include "files/file_io.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "real/conversion.h"

namespace cli {

const std::vector<OptionSpec> kSystemOptions = {
    {nullptr, "dx"},
    {nullptr, "dy"},
    {nullptr, "t0"},
    {nullptr, "t1"},
    {nullptr, "x0"},
    {nullptr, "nullclines", OptionKind::Flag},
    {nullptr, "equilibria", OptionKind::Flag},
    {nullptr, "separatrices", OptionKind::Flag},
    {nullptr, "time", OptionKind::Flag},
};

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

// The options only a single equation dy/dx = f(x, y) takes, as typed.
constexpr std::array<std::pair<const char*, const char*>, 5> kScalarOnly = {{
    {"formula", "-f"},
    {"xmin", "--xmin"},
    {"xmax", "--xmax"},
    {"output", "-o"},
    {"isoclines", "--isoclines"},
}};

std::optional<std::string> ValueOf(const ParsedArgs& parsed,
                                   std::string_view name) {
  auto value = parsed.options.find(std::string(name));
  if (value == parsed.options.end()) {
    return std::nullopt;
  }
  return value->second;
}

int InputError(std::ostream& err, std::string_view reason) {
  err << Format(MessageId::CliInputError, {{"reason", reason}}) << '\n';
  return kExitDataError;
}

std::string ShortNumber(const real::Real6& number) {
  std::ostringstream text;
  text << std::setprecision(12) << real::LoadReal6(number);
  return text.str();
}

std::optional<int> ReadFormula(const std::optional<std::string>& typed,
                               std::string& formula,
                               std::ostream& err) {
  if (!typed) {
    return std::nullopt;
  }
  std::optional<std::string> cp437 = charset::Utf8ToCp437(*typed);
  if (!cp437) {
    return InputError(
        err, Format(MessageId::CliFormulaNotCp437, {{"formula", *typed}}));
  }
  if (cp437->size() > model::kMaxFormulaLength) {
    return InputError(err, Text(MessageId::CliFormulaTooLong));
  }
  formula = *cp437;
  return std::nullopt;
}

std::optional<int> ReadNumber(const std::optional<std::string>& typed,
                              const char* name,
                              real::Real6& number,
                              std::ostream& err) {
  if (!typed) {
    return std::nullopt;
  }
  real::ConvStatus status;
  real::StrToReal(*typed, number, status);
  if (!status.conv_ok) {
    const bool in_syntax = real::ScanReal(*typed).stop == 0;
    return InputError(err, Format(in_syntax ? MessageId::CliNumberOutOfRange
                                            : MessageId::CliNotANumber,
                                  {{"field", name}, {"found", *typed}}));
  }
  return std::nullopt;
}

compute::SystemOptions ComputationFor(const ParsedArgs& parsed,
                                      const CommandOptions& options) {
  compute::SystemOptions computation;
  computation.starts = options.picture.starts;
  computation.view = options.picture.view;
  computation.nullclines = parsed.options.contains("nullclines");
  computation.equilibria = parsed.options.contains("equilibria");
  computation.separatrices = parsed.options.contains("separatrices");
  computation.record_steps = options.outputs.steps.has_value();
  return computation;
}

// Without any output option the trajectories go to standard output.
OutputFiles SystemOutputs(const OutputFiles& given) {
  OutputFiles outputs = given;
  if (!outputs.WantsData() && !outputs.WantsPicture()) {
    outputs.csv = "-";
  }
  return outputs;
}

int WriteSystemOutputs(const ParsedArgs& parsed,
                       const CommandOptions& options,
                       const model::SystemProblem& problem,
                       const compute::SystemSolved& run,
                       std::ostream& out,
                       std::ostream& err) {
  const OutputFiles outputs = SystemOutputs(options.outputs);
  std::vector<std::pair<std::string, std::string>> files;
  std::optional<std::string> stream_text;
  auto add = [&](const std::optional<std::string>& target, auto make_bytes) {
    if (!target) {
      return;
    }
    if (*target == "-") {
      stream_text = make_bytes();
    } else {
      files.emplace_back(*target, make_bytes());
    }
  };
  if (auto error = AddDrawnPictureFiles(
          outputs, options.picture.theme,
          [&](draw::Canvas& canvas, const draw::BandTexts& words) {
            DrawSystemPicture(parsed, options, problem, run, words, canvas);
          },
          files)) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  add(outputs.csv, [&] { return TrajectoriesCsv(run.trajectories); });
  add(outputs.json, [&] { return SystemJson(problem, run); });
  add(outputs.steps, [&] { return SystemStepsCsv(run.steps); });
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

std::optional<ProblemKind> KindOfProblem(const ParsedArgs& parsed,
                                         std::ostream& err) {
  const OptionSpec* system = nullptr;
  for (const OptionSpec& option : kSystemOptions) {
    if (system == nullptr && parsed.options.contains(option.long_name)) {
      system = &option;
    }
  }
  if (system == nullptr) {
    return ProblemKind::Scalar;
  }
  for (const auto& [name, typed] : kScalarOnly) {
    if (parsed.options.contains(name)) {
      err << "dglplot: "
          << Format(MessageId::CliSystemMixed,
                    {{"system", std::string("--") + system->long_name},
                     {"scalar", typed}})
          << '\n';
      return std::nullopt;
    }
  }
  return ProblemKind::System;
}

std::optional<int> ReadSystemProblem(const ParsedArgs& parsed,
                                     const ProblemValues& values,
                                     model::SystemProblem& problem,
                                     std::ostream& err) {
  model::SetSystemDefaults(problem);
  if (auto exit = ReadFormula(ValueOf(parsed, "dx"), problem.dx, err)) {
    return exit;
  }
  if (auto exit = ReadFormula(ValueOf(parsed, "dy"), problem.dy, err)) {
    return exit;
  }
  const struct {
    std::optional<std::string> typed;
    const char* name;  // as the system's fields are named
    real::Real6& number;
  } numbers[] = {
      {ValueOf(parsed, "t0"), "t_min", problem.t_min},
      {ValueOf(parsed, "t1"), "t_max", problem.t_max},
      {ValueOf(parsed, "x0"), "x(t_min)", problem.x_start},
      {values.y_start, "y(t_min)", problem.y_start},
      {values.accuracy, "e", problem.accuracy},
  };
  for (const auto& number : numbers) {
    if (auto exit = ReadNumber(number.typed, number.name, number.number, err)) {
      return exit;
    }
  }
  if (!(real::LoadReal6(problem.t_min) < real::LoadReal6(problem.t_max))) {
    return InputError(err, Format(MessageId::CliSystemNotLess,
                                  {{"t_min", ShortNumber(problem.t_min)},
                                   {"t_max", ShortNumber(problem.t_max)}}));
  }
  if (!(real::LoadReal6(problem.accuracy) > 0.0L)) {
    return InputError(err, Format(MessageId::CliAccuracyNotPositive,
                                  {{"e", ShortNumber(problem.accuracy)}}));
  }
  return std::nullopt;
}

compute::SystemResult SolveSystemFromCommandLine(
    const model::SystemProblem& problem,
    compute::SystemOptions options) {
  InterruptGuard interrupt;
  ProgressLine line(STDERR_FILENO);
  options.progress = line.Callback();
  compute::SystemResult run = compute::SolveSystem(problem, options);
  line.Clear();
  if (InterruptGuard::Interrupted()) {
    return compute::Cancelled{};  // also when Ctrl-C came after the last check
  }
  return run;
}

void DrawSystemPicture(const ParsedArgs& parsed,
                       const CommandOptions& options,
                       const model::SystemProblem& problem,
                       const compute::SystemSolved& run,
                       const draw::BandTexts& words,
                       draw::Canvas& canvas) {
  draw::PhaseLayers layers;
  layers.field = options.picture.layers.field;
  layers.lines = options.picture.layers.lines;
  layers.nullclines = parsed.options.contains("nullclines");
  layers.equilibria = parsed.options.contains("equilibria");
  layers.separatrices = parsed.options.contains("separatrices");
  layers.field_t = real::LoadReal6(problem.t_min);
  const bool time = parsed.options.contains("time");
  std::optional<long double> field_t;
  if (layers.field && run.uses_t && !time) {
    field_t = layers.field_t;
  }
  const std::string equation =
      messages::SystemBandEquation(problem.dx, problem.dy, field_t);
  // The band's equation is the system's: no "dy/dx = " before it.
  const draw::BandTexts band{"", words.continue_hint};
  if (time) {
    draw::DrawTimePicture(run, equation, band, layers.lines, canvas);
  } else {
    draw::DrawPhasePicture(run, equation, band, layers, canvas);
  }
}

std::optional<int> ComputeSystem(const ParsedArgs& parsed,
                                 const CommandOptions& options,
                                 model::SystemProblem& problem,
                                 std::optional<compute::SystemResult>& run,
                                 std::ostream& err) {
  if (auto exit = ReadSystemProblem(parsed, options.problem, problem, err)) {
    return exit;
  }
  run.emplace(
      SolveSystemFromCommandLine(problem, ComputationFor(parsed, options)));
  if (run->cancelled()) {
    return kExitInterrupted;
  }
  if (const compute::SystemCompileError* error = run->compile_error()) {
    return ReportCompileError(
        err, error->formula == 0 ? problem.dx : problem.dy, error->error);
  }
  return std::nullopt;
}

int RunSolveSystem(const ParsedArgs& parsed,
                   const CommandOptions& options,
                   std::ostream& out,
                   std::ostream& err) {
  // At most one output may go to standard output.
  const OutputFiles outputs = SystemOutputs(options.outputs);
  int to_stdout = 0;
  for (const std::optional<std::string>& target :
       {outputs.csv, outputs.json, outputs.steps}) {
    to_stdout += target == "-" ? 1 : 0;
  }
  if (to_stdout > 1) {
    err << "dglplot: " << Text(MessageId::CliOneStreamOutput) << '\n';
    return kExitUsage;
  }
  model::SystemProblem problem;
  std::optional<compute::SystemResult> run;
  if (auto exit = ComputeSystem(parsed, options, problem, run, err)) {
    return *exit;
  }
  return WriteSystemOutputs(parsed, options, problem, *run->solved(), out, err);
}

}  // namespace cli
