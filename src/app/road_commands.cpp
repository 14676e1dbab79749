// The two commands of the computation road. Each body is one call into the
// code that does the work; until that code exists they say so in a box.
#include "app/commands.h"
#include "tv/message_box.h"
#include "tv/text.h"

namespace app {
namespace {

void ShowComingLater() {
  tv::MessageBox(tv::Cp437("\x03" "Diese Funktion folgt\r"
                           "\x03" "in einer späteren Version."),
                 tv::mfInformation | tv::mfOKButton);
}

}  // namespace

void InputCommand() {
  ShowComingLater();
}

void LoadCommand() {
  ShowComingLater();
}

}  // namespace app
