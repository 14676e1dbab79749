// The two desktop commands that work on the session. Each body is one call into
// the code that does the work, on the program's one session (problem, picture,
// plot file name), which lives as long as the program.
#include "app/commands.h"
#include "problem/ui/input_dialog.h"
#include "problem/ui/plot_dialogs.h"

namespace app {
namespace {

problem::Session& TheSession() {
  static problem::Session session;
  return session;
}

}  // namespace

void InputCommand() {
  problem::RunInputDialog(TheSession());
}

void LoadCommand() {
  problem::LoadPlot(TheSession());
}

}  // namespace app
