#include "app/desktop.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/program_end.h"
#include "app/solver_app.h"
#include "messages/text.h"
#include "tv/curses_terminal.h"

namespace app {

namespace {

// Why the desktop cannot start, in the user's language: one line, and the
// hint to the command line.
void ReportNoTerminal(tv::TerminalProblem problem,
                      messages::Language language) {
  using messages::MessageId;
  const char* term = std::getenv("TERM");
  std::cerr << "dglplot: "
            << (problem == tv::TerminalProblem::NotATerminal
                    ? std::string(
                          messages::Text(MessageId::NoTerminal, language))
                    : messages::Format(MessageId::NoTerminalType, language,
                                       {{"term", term ? term : ""}}))
            << '\n'
            << messages::Text(MessageId::NoTerminalHint, language) << '\n';
}

}  // namespace

int RunDesktop(messages::Language language) {
  InstallProgramEndHandlers();
  std::optional<tv::CursesTerminal> terminal;
  try {
    terminal.emplace();
  } catch (const tv::TerminalUnavailable& error) {
    ReportNoTerminal(error.problem(), language);
    return 1;
  }
  SetActiveTerminal(&*terminal);
  // Only a termination request is caught here: any other exception must
  // reach std::terminate with the stack of its throw intact, so that the
  // runtime error report can name the place.
  int signal_number = 0;
  try {
    TSolverApp application(*terminal, language);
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
