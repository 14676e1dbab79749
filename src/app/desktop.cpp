#include "app/desktop.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/program_end.h"
#include "app/solver_app.h"
#include "messages/text.h"
#include "tv/curses_terminal.h"

namespace app {

int RunDesktop() {
  InstallProgramEndHandlers();
  std::optional<tv::CursesTerminal> terminal;
  try {
    terminal.emplace();
  } catch (const std::runtime_error& error) {
    std::cerr << "dglplot: "
              << messages::Format(messages::MessageId::NoTerminal,
                                  {{"reason", error.what()}})
              << '\n'
              << messages::Text(messages::MessageId::NoTerminalHint) << '\n';
    return 1;
  }
  SetActiveTerminal(&*terminal);
  // Only a termination request is caught here: any other exception must
  // reach std::terminate with the stack of its throw intact, so that the
  // runtime error report can name the place.
  int signal_number = 0;
  try {
    TSolverApp application(*terminal);
    application.Run();
  } catch (const TerminationRequest& request) {
    signal_number = request.signal_number;
  }
  SetActiveTerminal(nullptr);
  terminal.reset();
  if (signal_number != 0) {
    EndBySignal(signal_number);
  }
  return 0;
}

}  // namespace app
