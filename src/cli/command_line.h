#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "messages/language.h"

namespace cli {

/// Exit codes of the command line (the sysexits.h numbers where they fit).
enum ExitCode : int {
  kExitOk = 0,
  kExitCompileError = 1,   ///< the formula does not compile
  kExitRunFault = 2,       ///< an arithmetic fault ended the computation
  kExitUsage = 64,         ///< unknown command or option, missing value
  kExitDataError = 65,     ///< a number that does not convert, x_min >= x_max
  kExitNoInput = 66,       ///< QKR.PAR or a plot file unreadable or bad
  kExitUnavailable = 69,   ///< no picture output works (show)
  kExitCantCreate = 74,    ///< an output file cannot be written
  kExitInterrupted = 130,  ///< Ctrl-C ended the computation; nothing written
};

/// A command that a layer above the command line adds (`show` needs the
/// picture display): gets the arguments after its name and the language of
/// its texts, and returns the exit code.
using ExtraCommand = std::function<int(const std::vector<std::string>& args,
                                       std::ostream& out,
                                       std::ostream& err,
                                       messages::Language language)>;
using ExtraCommands = std::map<std::string, ExtraCommand, std::less<>>;

/// Takes "--lang de|en" (or "--lang=de|en") off `args`, wherever it stands,
/// and sets `language` to it (unchanged without the option). Returns the
/// exit code kExitUsage after a one-line message in `language` when the
/// value is missing or names no known language, or when the option is
/// given twice; nothing otherwise.
std::optional<int> TakeLanguageOption(std::vector<std::string>& args,
                                      messages::Language& language,
                                      std::ostream& err);

/// Runs one command line: `args` are the arguments after the program name
/// (at least one; without any the desktop starts instead). Commands:
///   solve [options]                compute a picture, write the plot file
///   render FILE.QKR --png FILE.png draw a saved plot file as PNG
///   show FILE.QKR                  show a saved plot file until Esc
///                                  (when `extra_commands` has it)
///   --help, --version              (--help also anywhere after a command)
/// A plot file without -o goes to `out` as its exact bytes (CR LF); texts
/// go to `out` (help, version) and `err` (errors) as UTF-8. Reads QKR.PAR
/// from the working directory. A name in `extra_commands` runs that
/// command. The texts speak `language` (main takes it from DGLPLOT_LANG),
/// or the one "--lang de|en" anywhere on the line names (see
/// TakeLanguageOption).
/// Returns the exit code.
int RunCommandLine(const std::vector<std::string>& args,
                   std::ostream& out,
                   std::ostream& err,
                   messages::Language language,
                   const ExtraCommands& extra_commands = {});

}  // namespace cli
