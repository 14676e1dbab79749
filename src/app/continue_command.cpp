#include "app/continue_command.h"

#include "app/program_end.h"
#include "cli/continue_command.h"
#include "ui/explorer/diagram_explorer.h"
#include "ui/explorer/phase_explorer.h"
#include "ui/picture_display.h"

namespace app {

int RunContinue(const std::vector<std::string>& args,
                std::ostream& out,
                std::ostream& err,
                messages::Language language) {
  // As show: the picture may put the terminal into raw mode.
  InstallProgramEndHandlers(Termination::AtOnce);
  ui::PictureOutputs outputs;
  return cli::RunContinue(
      args, out, err,
      [language,
       &outputs](const cli::ShownDiagram& shown) -> std::optional<std::string> {
        ui::DiagramExplorer explorer(shown.problem, shown.diagram,
                                     shown.variable, shown.equation, language);
        return ui::DisplayExplorer(
            explorer, ui::SystemPictureTitle(shown.problem, language),
            outputs.Factory(), language);
      },
      language);
}

}  // namespace app
