#include "app/show_command.h"

#include <memory>
#include <string_view>

#include "app/program_end.h"
#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/event_options.h"
#include "cli/ode_options.h"
#include "cli/picture_options.h"
#include "cli/run_report.h"
#include "cli/solve_run.h"
#include "cli/system_command.h"
#include "files/file_io.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/system_file.h"
#include "messages/text.h"
#include "ui/explorer/explorer.h"
#include "ui/explorer/phase_explorer.h"
#include "ui/picture_display.h"

namespace app {

using cli::kExitNoInput;
using cli::kExitOk;
using cli::kExitUnavailable;
using cli::kExitUsage;

namespace {

using messages::MessageId;
using messages::Text;

// `show` with problem options: computes the problem with its events and
// sections (with the command line's progress line and Ctrl-C) and shows it
// in the explorer.
int ShowProblem(const cli::CommandOptions& options,
                std::ostream& err,
                messages::Language language) {
  model::Problem problem;
  std::optional<compute::Result> run;
  cli::RunExtras no_sweep;  // show takes no --sweep
  if (auto exit =
          cli::ComputeScalar(options, problem, run, no_sweep, err, language)) {
    return *exit;
  }
  const compute::Solved& solved = *run->solved();
  std::unique_ptr<ui::Explorer> explorer =
      ui::Explorer::ForProblem(problem, *solved.plot, solved.scale, language);
  explorer->ShowEvents(solved.compiled_events,
                       solved.trajectories.front().events);
  ui::PictureOutputs outputs;
  if (auto failure = ui::DisplayExplorer(
          *explorer, ui::PictureTitle(problem.formula, language),
          outputs.Factory(), language)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

// Shows the phase picture `first` of `problem` in the explorer until Esc,
// starting with what `shown` holds.
int ExploreSystem(const model::OdeProblem& problem,
                  compute::Solved first,
                  ui::PhaseExplorerState shown,
                  std::ostream& err,
                  messages::Language language) {
  ui::PhaseExplorer explorer(problem, std::move(first), language,
                             std::move(shown));
  ui::PictureOutputs outputs;
  if (auto failure = ui::DisplayExplorer(
          explorer, ui::SystemPictureTitle(problem, language),
          outputs.Factory(), language)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

// `show` with system options: computes the system (with the progress line
// and Ctrl-C) and shows its picture until Esc, with the layers, starts and
// view the options ask for.
int ShowSystem(const cli::CommandOptions& options,
               std::ostream& err,
               messages::Language language) {
  model::OdeProblem problem;
  std::optional<compute::Result> run;
  cli::RunExtras no_sweep;  // show takes no --sweep
  if (auto exit =
          cli::ComputeSystem(options, problem, run, no_sweep, err, language)) {
    return *exit;
  }
  ui::PhaseExplorerState shown;
  shown.common.layers = options.picture.layers;
  shown.common.starts = options.picture.starts;
  shown.common.view = options.picture.view;
  shown.nullclines = options.system.nullclines;
  shown.equilibria = options.system.equilibria;
  shown.separatrices = options.system.separatrices;
  shown.time = options.system.time;
  shown.view3 = cli::View3Of(options.ode).value_or(model::View3{});
  return ExploreSystem(problem, std::move(*run->solved()), std::move(shown),
                       err, language);
}

// `show FILE` of a system problem file (its bytes already read): computes
// the system and shows its phase picture.
int ShowSystemFile(const std::string& bytes,
                   const std::string& path,
                   std::ostream& err,
                   messages::Language language) {
  model::SystemProblem system;
  if (auto error = files::ParseSystem(bytes, path, system)) {
    cli::PrintFileError(err, *error, language);
    return kExitNoInput;
  }
  const model::OdeProblem problem = model::OdeProblemOf(system);
  compute::Result run = cli::SolveFromCommandLine(problem, {}, language);
  if (auto exit = cli::ReportFailedRun(run, problem, err, language)) {
    return *exit;
  }
  return ExploreSystem(problem, std::move(*run.solved()), {}, err, language);
}

// The options show takes: the problem's, a system's with its layers, and
// --event and --section.
std::vector<cli::OptionSpec> ShowOptions() {
  std::vector<cli::OptionSpec> specs = cli::kProblemOptions;
  specs.insert(specs.end(), cli::kSystemOptions.begin(),
               cli::kSystemOptions.end());
  specs.insert(specs.end(), cli::kOdeOptions.begin(), cli::kOdeOptions.end());
  specs.insert(specs.end(), cli::kLayerOptions.begin(),
               cli::kLayerOptions.end());
  // show writes no files: --events belongs to solve.
  for (const cli::OptionSpec& option : cli::kEventOptions) {
    if (std::string_view(option.long_name) != "events") {
      specs.push_back(option);
    }
  }
  return specs;
}

}  // namespace

int RunShow(const std::vector<std::string>& args,
            std::ostream& /*out*/,
            std::ostream& err,
            messages::Language language) {
  // The picture may put the terminal into raw mode (in the terminal, or
  // reading its keys for a window): Ctrl-C, a termination signal or a crash
  // gives it back before the program ends.
  InstallProgramEndHandlers(Termination::AtOnce);
  std::optional<cli::ParsedArgs> parsed =
      cli::ParseArgs(args, ShowOptions(), err, language);
  if (!parsed) {
    return kExitUsage;
  }
  // The layers belong to a system's show; the scalar picture has the
  // explorer's keys for them.
  std::optional<cli::CommandOptions> options = cli::ReadCommandOptions(
      *parsed, err, language,
      {.one_kind = true, .scalar_without_layers = true});
  if (!options) {
    return kExitUsage;
  }
  const std::vector<std::string>& operands = options->operands;
  if (options->kind != cli::ProblemKind::Scalar) {
    if (!operands.empty()) {
      return cli::UsageError(
          err, Text(MessageId::CliShowFileOrOptions, language), language);
    }
    return ShowSystem(*options, err, language);
  }
  if (options->problem.Any()) {
    if (!operands.empty()) {
      return cli::UsageError(
          err, Text(MessageId::CliShowFileOrOptions, language), language);
    }
    return ShowProblem(*options, err, language);
  }
  if (options->events.Any()) {
    // A file's picture comes with no events; --problem FILE takes them.
    return cli::UsageError(err, Text(MessageId::CliShowFileOrOptions, language),
                           language);
  }
  if (operands.size() != 1) {
    return cli::UsageError(err,
                           operands.empty()
                               ? Text(MessageId::CliShowNeedsFile, language)
                               : Text(MessageId::CliShowOneFile, language),
                           language);
  }
  // Read once: a pipe cannot be read again to try the other kind.
  const std::string& path = operands.front();
  std::string bytes;
  if (auto error = files::ReadFileBytes(path, bytes,
                                        files::ReadableFiles::PlainOrPipe)) {
    cli::PrintFileError(err, *error, language);
    return kExitNoInput;
  }
  if (files::IsSystemText(bytes)) {
    return ShowSystemFile(bytes, path, err, language);
  }
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  if (auto error = files::ParsePlotFile(bytes, path, formula, *plot)) {
    cli::PrintFileError(err, *error, language);
    return kExitNoInput;
  }
  ui::PictureOutputs outputs;
  if (auto failure =
          ui::DisplayPlot(*plot, formula, outputs.Factory(), language,
                          files::StoredPictureAccuracy())) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace app
