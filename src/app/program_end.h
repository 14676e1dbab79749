#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "tv/terminal.h"

namespace app {

// How the desktop program ends in every case: normally, by a termination
// signal (SIGINT, SIGTERM, SIGHUP), or by a fatal runtime error (an uncaught
// exception or a crash signal). The terminal is given back to the shell
// first in each case, then the runtime error report is written to stderr.

/// The runtime error number of an exception that ends the program: an
/// ArithmeticFault gives its code (200, 205, 207), std::bad_alloc 203 (heap
/// overflow), anything else 217 (unhandled error).
int RuntimeErrorNumber(const std::exception_ptr& error);

/// The text of the report, "Runtime error <number> at <place>." followed by
/// "\n  <detail>" when `detail` is not empty, and a final newline.
std::string RuntimeErrorReport(int number,
                               std::string_view place,
                               std::string_view detail);

/// What a termination signal (SIGINT, SIGTERM, SIGHUP) does.
enum class Termination : std::uint8_t {
  /// Sets a flag that the desktop checks while idle (see
  /// PendingTerminationSignal), so that it closes its windows itself.
  WhenIdle,
  /// Gives the terminal back at once (the mode saved by
  /// InstallProgramEndHandlers, mouse reports off, the cursor shown) and
  /// ends the program by the signal: for the command line's `show`, whose
  /// picture may hold the terminal in raw mode and which has no loop that
  /// checks a flag.
  AtOnce,
};

/// Saves the terminal mode and installs the handlers: the termination
/// signals act as `termination` says, crash signals and std::terminate
/// restore the terminal, write the report and exit with the error number.
/// Call once, before the terminal is taken over.
void InstallProgramEndHandlers(Termination termination = Termination::WhenIdle);

/// The terminal that a fatal error must give back first (null: none).
void SetActiveTerminal(tv::Terminal* terminal);

/// The termination signal that has arrived, 0 when none. The application
/// checks it while idle; if it does not come round within a few seconds
/// (a long computation), the handler restores the terminal itself.
int PendingTerminationSignal();

/// Thrown when a termination signal is noticed, so that every window and
/// the application close on the way out. Only the main program catches it.
struct TerminationRequest {
  int signal_number;
};

/// Ends the process by `signal_number` with its default action, so that
/// the shell sees how it ended.
[[noreturn]] void EndBySignal(int signal_number);

}  // namespace app
