// The desktop commands that work on the session. Each body is one call into
// the code that does the work, on the program's one session (problem, picture,
// plot file name), which lives as long as the program.
#include "app/commands.h"
#include "ui/input_dialog.h"
#include "ui/parameter_dialog.h"
#include "ui/plot_dialogs.h"
#include "ui/show_system.h"
#include "ui/system_dialog.h"

namespace app {
namespace {

ui::Session& TheSession() {
  static ui::Session session = [] {
    ui::Session fresh;
    fresh.show_system = ui::ShowSystemAndOfferToSave;
    return fresh;
  }();
  return session;
}

}  // namespace

void InputCommand() {
  ui::RunInputDialog(TheSession());
}

void LoadCommand() {
  ui::LoadPlot(TheSession());
}

void SystemCommand() {
  ui::RunSystemDialog(TheSession());
}

void ParameterCommand() {
  ui::RunParameterDialog(TheSession());
}

}  // namespace app
