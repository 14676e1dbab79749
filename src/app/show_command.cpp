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
int ShowProblem(const cli::ParsedArgs& parsed,
                const cli::ProblemValues& values,
                std::ostream& err,
                messages::Language language) {
  model::Problem problem;
  if (std::optional<int> exit =
          cli::ReadProblem(values, problem, err, language)) {
    return *exit;
  }
  compute::SolveOptions computation;
  if (std::optional<int> exit =
          cli::ReadEvents(parsed, compute::EventNamesOf(problem),
                          computation.events, err, language)) {
    return *exit;
  }
  const compute::Result run =
      cli::SolveFromCommandLine(problem, computation, language);
  if (std::optional<int> exit =
          cli::ReportFailedRun(run, problem.formula, err, language)) {
    return *exit;
  }
  std::unique_ptr<ui::Explorer> explorer = ui::Explorer::ForProblem(
      problem, *run.solved()->plot, run.solved()->scale, language);
  explorer->ShowEvents(run.solved()->compiled_events,
                       run.solved()->trajectories.front().events);
  if (auto failure = ui::DisplayExplorer(
          *explorer, ui::PictureTitle(problem.formula, language),
          ui::OpenProcessPictureOutput, language)) {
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
  if (auto failure = ui::DisplayExplorer(
          explorer, ui::SystemPictureTitle(problem, language),
          ui::OpenProcessPictureOutput, language)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

// `show` with system options: computes the system (with the progress line
// and Ctrl-C) and shows its picture until Esc, with the layers, starts and
// view the options ask for.
int ShowSystem(const cli::ParsedArgs& parsed,
               const cli::CommandOptions& options,
               std::ostream& err,
               messages::Language language) {
  model::OdeProblem problem;
  std::optional<compute::Result> run;
  cli::RunExtras no_sweep;  // show takes no --sweep
  if (auto exit = cli::ComputeSystem(parsed, options, problem, run, no_sweep,
                                     err, language)) {
    return *exit;
  }
  ui::PhaseExplorerState shown;
  shown.common.layers = options.picture.layers;
  shown.common.starts = options.picture.starts;
  shown.common.view = options.picture.view;
  shown.nullclines = parsed.options.contains("nullclines");
  shown.equilibria = parsed.options.contains("equilibria");
  shown.separatrices = parsed.options.contains("separatrices");
  shown.time = parsed.options.contains("time");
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
  if (run.cancelled()) {
    return cli::kExitInterrupted;
  }
  if (const compute::SystemCompileError* error = run.compile_error()) {
    return cli::ReportCompileError(
        err, problem.formulas[static_cast<std::size_t>(error->formula)],
        error->error, language);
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
  const std::optional<cli::ProblemKind> kind =
      cli::KindOfProblem(*parsed, err, language);
  if (!kind) {
    return kExitUsage;
  }
  if (*kind == cli::ProblemKind::Scalar) {
    // The layers belong to a system's show; the scalar picture has the
    // explorer's keys for them.
    for (const cli::OptionSpec& layer : cli::kLayerOptions) {
      if (parsed->options.contains(layer.long_name)) {
        return cli::UsageError(
            err,
            messages::Format(MessageId::CliUnknownOption, language,
                             {{"option", std::string("--") + layer.long_name}}),
            language);
      }
    }
  }
  std::optional<cli::CommandOptions> options =
      cli::ReadCommandOptions(*parsed, err, language);
  if (!options) {
    return kExitUsage;
  }
  if (*kind != cli::ProblemKind::Scalar) {
    if (!parsed->operands.empty()) {
      return cli::UsageError(
          err, Text(MessageId::CliShowFileOrOptions, language), language);
    }
    return ShowSystem(*parsed, *options, err, language);
  }
  if (options->problem.Any()) {
    if (!parsed->operands.empty()) {
      return cli::UsageError(
          err, Text(MessageId::CliShowFileOrOptions, language), language);
    }
    return ShowProblem(*parsed, options->problem, err, language);
  }
  if (parsed->lists.contains("event") || parsed->lists.contains("section")) {
    // A file's picture comes with no events; --problem FILE takes them.
    return cli::UsageError(err, Text(MessageId::CliShowFileOrOptions, language),
                           language);
  }
  if (parsed->operands.size() != 1) {
    return cli::UsageError(err,
                           parsed->operands.empty()
                               ? Text(MessageId::CliShowNeedsFile, language)
                               : Text(MessageId::CliShowOneFile, language),
                           language);
  }
  // Read once: a pipe cannot be read again to try the other kind.
  const std::string& path = parsed->operands.front();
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
  if (auto failure =
          ui::DisplayPlot(*plot, formula, ui::OpenProcessPictureOutput,
                          language, files::StoredPictureAccuracy())) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace app
