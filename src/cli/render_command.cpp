#include <memory>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_files.h"
#include "cli/picture_options.h"
#include "messages/text.h"
#include "problem/file_io.h"
#include "problem/plot_file.h"

namespace cli {

using messages::MessageId;
using messages::Text;

int RunRender(const std::vector<std::string>& args,
              std::ostream& /*out*/,
              std::ostream& err) {
  std::vector<OptionSpec> specs = kPictureFileOptions;
  specs.push_back(kThemeOption);
  std::optional<ParsedArgs> parsed = ParseArgs(args, specs, err);
  if (!parsed) {
    return kExitUsage;
  }
  if (parsed->operands.size() != 1) {
    return UsageError(err, parsed->operands.empty()
                               ? Text(MessageId::CliRenderNeedsFile)
                               : Text(MessageId::CliRenderOneFile));
  }
  if (!WantsPicture(*parsed)) {
    return UsageError(err, Text(MessageId::CliRenderNeedsPicture));
  }
  std::optional<PictureOptions> picture = ReadPictureOptions(*parsed, err);
  if (!picture) {
    return kExitUsage;
  }
  std::string formula;
  auto plot = std::make_unique<graph::PlotData>();
  if (auto error =
          problem::ReadPlotFile(parsed->operands.front(), formula, *plot)) {
    PrintFileError(err, *error);
    return kExitNoInput;
  }
  std::vector<std::pair<std::string, std::string>> files;
  auto error = AddPictureFiles(*parsed, *plot, formula, graph::AxisScale{}, {},
                               picture->theme, files);
  if (!error) {
    error = problem::WriteFilesAtomically(files);
  }
  if (error) {
    PrintFileError(err, *error);
    return kExitCantCreate;
  }
  return kExitOk;
}

}  // namespace cli
