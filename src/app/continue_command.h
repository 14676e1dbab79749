#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "messages/language.h"

namespace app {

/// The command line's `continue`: the bifurcation diagram of a system
/// (cli::RunContinue); without an output file it is shown on the picture
/// output of this process until Esc, as `show` shows a picture. Installs
/// the program's end handlers as show does. Returns the exit code.
int RunContinue(const std::vector<std::string>& args,
                std::ostream& out,
                std::ostream& err,
                messages::Language language);

}  // namespace app
