#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "messages/language.h"

namespace app {

/// The command line's `show FILE.QKR`: shows a saved plot file on the
/// picture output of this process in the explorer until Esc; with the
/// problem options of `solve` instead (`show -f 'x*y' --xmin -1`) it
/// computes that problem and shows it. `args` are the arguments after
/// "show". Returns the command line's exit code (kExitUnavailable when no
/// picture output works). Installs the program's end handlers: a
/// termination signal gives the terminal back and ends the program at once.
int RunShow(const std::vector<std::string>& args,
            std::ostream& out,
            std::ostream& err,
            messages::Language language);

}  // namespace app
