// The desktop commands that work on the session. Each body is one call into
// the code that does the work, on the session the application object owns
// (problem, picture, plot file name) for as long as the desktop runs.
#include "app/commands.h"

#include <utility>

#include "ui/input_dialog.h"
#include "ui/parameter_dialog.h"
#include "ui/plot_dialogs.h"
#include "ui/show_system.h"
#include "ui/system_dialog.h"

namespace app {

ui::Session NewDesktopSession(messages::Language language,
                              ui::PictureOutputFactory picture_outputs) {
  ui::Session fresh;
  fresh.show_system = ui::ShowSystemAndOfferToSave;
  fresh.language = language;
  fresh.picture_outputs = std::move(picture_outputs);
  return fresh;
}

void InputCommand(ui::Session& session) {
  ui::RunInputDialog(session);
}

void LoadCommand(ui::Session& session) {
  ui::LoadPlot(session);
}

void SystemCommand(ui::Session& session) {
  ui::RunSystemDialog(session);
}

void ParameterCommand(ui::Session& session) {
  ui::RunParameterDialog(session);
}

}  // namespace app
