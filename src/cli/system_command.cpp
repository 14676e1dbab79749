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
#include "cli/output_batch.h"
#include "cli/parameter_options.h"
#include "cli/picture_files.h"
#include "cli/progress_line.h"
#include "cli/system_data_files.h"
#include "cli/system_sweep.h"
#include "cli/typed_values.h"
#include "draw/draw_phase.h"
#include "files/file_io.h"
#include "files/system_file.h"
#include "formula/parameters.h"
#include "messages/parameter_texts.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "real/real6.h"

namespace cli {

const std::vector<OptionSpec> kSystemOptions = {
    {nullptr, "dx"},
    {nullptr, "dy"},
    {nullptr, "t0"},
    {nullptr, "t1"},
    {nullptr, "x0"},
    {nullptr, "problem"},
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
constexpr std::array<std::pair<const char*, const char*>, 6> kScalarOnly = {{
    {"formula", "-f"},
    {"xmin", "--xmin"},
    {"xmax", "--xmax"},
    {"output", "-o"},
    {"exact", "--exact"},
    {"isoclines", "--isoclines"},
}};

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
                       const RunExtras& extras,
                       std::ostream& out,
                       std::ostream& err) {
  const OutputFiles outputs = SystemOutputs(options.outputs);
  OutputBatch batch;
  if (auto error = AddDrawnPictureFiles(
          outputs, options.picture.theme,
          [&](draw::Canvas& canvas, const draw::BandTexts& words) {
            DrawSystemPicture(parsed, options, problem, run, extras, words,
                              canvas);
          },
          batch.files())) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  batch.Add(outputs.csv,
            [&] { return TrajectoriesCsv(run.trajectories, extras.data); });
  batch.Add(outputs.json,
            [&] { return SystemJson(problem, run, extras.data); });
  batch.Add(outputs.steps, [&] { return SystemStepsCsv(run.steps); });
  return batch.Commit(out, err);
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
  // The time picture colours x and y, not the curves of a family.
  if (parsed.options.contains("sweep") && parsed.options.contains("time")) {
    err << "dglplot: " << Text(MessageId::CliSweepTime) << '\n';
    return std::nullopt;
  }
  return ProblemKind::System;
}

std::optional<int> ReadSystemProblem(const ParsedArgs& parsed,
                                     const ProblemValues& values,
                                     model::SystemProblem& problem,
                                     std::ostream& err) {
  model::SetSystemDefaults(problem);
  if (std::optional<std::string> path = OptionValue(parsed, "problem")) {
    // The file's system, with the values typed beside it over it.
    if (auto error = files::ReadSystemFile(*path, problem,
                                           files::ReadableFiles::PlainOrPipe)) {
      PrintFileError(err, *error);
      return kExitNoInput;
    }
  }
  if (auto exit = ReadFormula(OptionValue(parsed, "dx"), problem.dx, err)) {
    return exit;
  }
  if (auto exit = ReadFormula(OptionValue(parsed, "dy"), problem.dy, err)) {
    return exit;
  }
  const struct {
    std::optional<std::string> typed;
    const char* name;  // as the system's fields are named
    real::Real6& number;
  } numbers[] = {
      {OptionValue(parsed, "t0"), "t_min", problem.t_min},
      {OptionValue(parsed, "t1"), "t_max", problem.t_max},
      {OptionValue(parsed, "x0"), "x(t_min)", problem.x_start},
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
  // Typed values over the file's: a name in both takes the typed value.
  for (const model::Parameter& typed : values.parameters) {
    if (auto index = formula::FindParameter(problem.parameters, typed.name)) {
      problem.parameters[static_cast<std::size_t>(*index)].value = typed.value;
    } else if (problem.parameters.size() <
               static_cast<std::size_t>(model::kMaxParameters)) {
      problem.parameters.push_back(typed);
    } else {
      return UsageError(err, messages::ParameterErrorText(
                                 {formula::ParameterErrorKind::TooMany,
                                  typed.name, model::kMaxParameters + 1}));
    }
  }
  return CheckParametersUsed(problem, values.parameters, err);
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
                       const RunExtras& extras,
                       const draw::BandTexts& words,
                       draw::Canvas& canvas) {
  draw::PhaseLayers layers;
  layers.trajectory_colours = extras.colours;
  layers.legend = extras.legend;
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
                                 RunExtras& extras,
                                 std::ostream& err) {
  ProblemValues values = options.problem;
  if (options.sweep) {
    // The swept name is a parameter of the system, first at its FROM.
    values.parameters.push_back(
        {options.sweep->name, real::StoreReal6(options.sweep->from)});
  }
  if (auto exit = ReadSystemProblem(parsed, values, problem, err)) {
    return exit;
  }
  const compute::SystemOptions computation = ComputationFor(parsed, options);
  run.emplace(options.sweep ? SolveSystemSweep(problem, *options.sweep,
                                               computation, extras)
                            : SolveSystemFromCommandLine(problem, computation));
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
  RunExtras extras;
  if (auto exit = ComputeSystem(parsed, options, problem, run, extras, err)) {
    return *exit;
  }
  return WriteSystemOutputs(parsed, options, problem, *run->solved(), extras,
                            out, err);
}

}  // namespace cli
