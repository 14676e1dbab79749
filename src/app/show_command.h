#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

/// The command line's `show FILE.QKR`: shows a saved plot file on the
/// picture output of this process until Esc. `args` are the arguments after
/// "show". Returns the command line's exit code (kExitUnavailable when no
/// picture output works).
int RunShow(const std::vector<std::string>& args,
            std::ostream& out,
            std::ostream& err);

}  // namespace app
