#pragma once

#include "messages/language.h"

namespace app {

/// Runs the desktop on the controlling terminal until Alt-X and returns the
/// exit code (0). Without a terminal on stdin and stdout it says so on stderr
/// and returns 1. A termination signal closes the desktop and ends the
/// process by that signal; a fatal error restores the terminal, writes the
/// runtime error report and exits with the error number. Every text speaks
/// `language`.
int RunDesktop(messages::Language language);

}  // namespace app
