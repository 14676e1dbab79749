#include "app/show_command.h"

#include <memory>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "messages/text.h"
#include "ui/explorer/explorer.h"
#include "ui/picture_display.h"

namespace app {

using cli::kExitNoInput;
using cli::kExitOk;
using cli::kExitUnavailable;
using cli::kExitUsage;

namespace {

using messages::MessageId;
using messages::Text;

// `show` with problem options: computes the problem (with the command
// line's progress line and Ctrl-C) and shows it in the explorer.
int ShowProblem(const cli::ProblemValues& values, std::ostream& err) {
  model::Problem problem;
  if (std::optional<int> exit = cli::ReadProblem(values, problem, err)) {
    return *exit;
  }
  const compute::Result run = cli::SolveFromCommandLine(problem);
  if (std::optional<int> exit =
          cli::ReportFailedRun(run, problem.formula, err)) {
    return *exit;
  }
  std::unique_ptr<ui::Explorer> explorer = ui::Explorer::ForProblem(
      problem, *run.solved()->plot, run.solved()->scale);
  if (auto failure =
          ui::DisplayExplorer(*explorer, ui::PictureTitle(problem.formula),
                              ui::OpenProcessPictureOutput)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace

int RunShow(const std::vector<std::string>& args,
            std::ostream& /*out*/,
            std::ostream& err) {
  std::optional<cli::ParsedArgs> parsed =
      cli::ParseArgs(args, cli::kProblemOptions, err);
  if (!parsed) {
    return kExitUsage;
  }
  std::optional<cli::CommandOptions> options =
      cli::ReadCommandOptions(*parsed, err);
  if (!options) {
    return kExitUsage;
  }
  if (options->problem.Any()) {
    if (!parsed->operands.empty()) {
      return cli::UsageError(err, Text(MessageId::CliShowFileOrOptions));
    }
    return ShowProblem(options->problem, err);
  }
  if (parsed->operands.size() != 1) {
    return cli::UsageError(err, parsed->operands.empty()
                                    ? Text(MessageId::CliShowNeedsFile)
                                    : Text(MessageId::CliShowOneFile));
  }
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  if (auto error = files::ReadPlotFile(parsed->operands.front(), formula, *plot,
                                       files::ReadableFiles::PlainOrPipe)) {
    cli::PrintFileError(err, *error);
    return kExitNoInput;
  }
  if (auto failure =
          ui::DisplayPlot(*plot, formula, ui::OpenProcessPictureOutput,
                          files::StoredPictureAccuracy())) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace app
