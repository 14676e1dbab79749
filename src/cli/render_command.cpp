#include <memory>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "messages/text.h"
#include "problem/plot_file.h"

namespace cli {

using messages::MessageId;
using messages::Text;

int RunRender(const std::vector<std::string>& args,
              std::ostream& /*out*/,
              std::ostream& err) {
  std::optional<ParsedArgs> parsed = ParseArgs(args, {{nullptr, "png"}}, err);
  if (!parsed) {
    return kExitUsage;
  }
  if (parsed->operands.size() != 1) {
    return UsageError(err, parsed->operands.empty()
                               ? Text(MessageId::CliRenderNeedsFile)
                               : Text(MessageId::CliRenderOneFile));
  }
  auto png = parsed->options.find("png");
  if (png == parsed->options.end()) {
    return UsageError(err, Text(MessageId::CliRenderNeedsPng));
  }
  std::string formula;
  auto plot = std::make_unique<graph::PlotData>();
  if (auto error =
          problem::ReadPlotFile(parsed->operands.front(), formula, *plot)) {
    PrintFileError(err, *error);
    return kExitNoInput;
  }
  if (auto error = WritePlotPng(png->second, formula, *plot)) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  return kExitOk;
}

}  // namespace cli
