#include "app/show_command.h"

#include <memory>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "graph/ui/picture_display.h"
#include "problem/plot_file.h"

namespace app {

using cli::kExitNoInput;
using cli::kExitOk;
using cli::kExitUnavailable;
using cli::kExitUsage;

int RunShow(const std::vector<std::string>& args,
            std::ostream& /*out*/,
            std::ostream& err) {
  std::optional<cli::ParsedArgs> parsed = cli::ParseArgs(args, {}, err);
  if (!parsed) {
    return kExitUsage;
  }
  if (parsed->operands.size() != 1) {
    return cli::UsageError(err, parsed->operands.empty()
                                    ? "show braucht eine Plotdatei"
                                    : "show nimmt nur eine Plotdatei");
  }
  std::string formula;
  auto plot = std::make_unique<graph::PlotData>();
  if (auto error =
          problem::ReadPlotFile(parsed->operands.front(), formula, *plot)) {
    cli::PrintFileError(err, *error);
    return kExitNoInput;
  }
  if (auto failure =
          graph::DisplayPlot(*plot, formula, graph::OpenProcessPictureOutput)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace app
