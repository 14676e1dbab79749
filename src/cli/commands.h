#pragma once

// The commands behind RunCommandLine and what they share (also with the
// commands a higher layer adds, see ExtraCommands).

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/progress_line.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "files/file_error.h"
#include "formula/compile_formula.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/plot_data.h"
#include "model/problem.h"

namespace cli {

/// Options and other arguments of one command.
struct ParsedArgs {
  /// By long name, without "--": the last value given; a flag has "".
  std::map<std::string, std::string> options;
  /// Every value of a repeatable option, in the order given.
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> operands;
};

/// What follows an option.
enum class OptionKind {
  Value,     ///< one value; given twice, a usage error
  Flag,      ///< no value; given twice, a usage error
  Repeated,  ///< one value each time; every value is kept
};

/// One option a command accepts: "-f" and "formula" for -f / --formula.
struct OptionSpec {
  const char* short_name;  ///< "-f", or nullptr
  const char* long_name;   ///< "formula" for --formula and --formula=VALUE
  OptionKind kind = OptionKind::Value;
};

/// Splits `args` by `specs`; on an unknown option or a missing value writes
/// the reason and the usage text to `err` and returns nothing, and so with
/// one line for an option that is not Repeated given twice (-f and
/// --formula are one option).
std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::vector<OptionSpec>& specs,
                                    std::ostream& err,
                                    messages::Language language);

/// ParseArgs for a command that takes options only: an operand is a usage
/// error naming it (nothing is returned then, exit kExitUsage).
std::optional<ParsedArgs> ParseOptionsOnly(const std::vector<std::string>& args,
                                           const std::vector<OptionSpec>& specs,
                                           std::ostream& err,
                                           messages::Language language);

/// Writes a CP437 text and a line end to a terminal stream as UTF-8; "\n"
/// in the text starts a new line.
void PrintLine(std::ostream& stream, std::string_view cp437);

/// Writes a file error and a line end in `language`:
/// "<path>, Zeile N: <reason>" (path as given, the rest UTF-8).
void PrintFileError(std::ostream& err,
                    const files::FileError& error,
                    messages::Language language);

/// Writes "dglplot: " + `reason` (a whole message, UTF-8), then the short
/// usage text, to `err` and returns kExitUsage.
int UsageError(std::ostream& err,
               std::string_view reason,
               messages::Language language);

/// The options that set the problem: -f/--formula, --xmin, --xmax, --y0,
/// -e/--accuracy, --param.
extern const std::vector<OptionSpec> kProblemOptions;

struct ProblemValues;

/// The problem of a command: QKR.PAR (unless every value is given) with
/// the values typed on the command line over it and the parameters of
/// `values`. An exit code, with the reason on `err`, when a value is bad,
/// QKR.PAR cannot be read or the formula does not use a parameter.
std::optional<int> ReadProblem(const ProblemValues& values,
                               model::Problem& problem,
                               std::ostream& err,
                               messages::Language language);

/// compute::Solve of the problem with a progress
/// line on standard error when that is a terminal; Ctrl-C meanwhile cancels
/// the run (compute::Cancelled).
template <class Problem>
compute::Result SolveFromCommandLine(const Problem& problem,
                                     compute::SolveOptions options,
                                     messages::Language language) {
  return WithProgressLine(
      problem, std::move(options),
      [](const Problem& one, const compute::SolveOptions& these) {
        return compute::Solve(one, these);
      },
      language);
}

/// Writes the formula (CP437, shown as UTF-8), a caret under the place of
/// `error` and its reason to `err`; returns kExitCompileError.
int ReportCompileError(std::ostream& err,
                       const std::string& formula,
                       const formula::CompileError& error,
                       messages::Language language);

int RunSolve(const std::vector<std::string>& args,
             std::ostream& out,
             std::ostream& err,
             messages::Language language);
int RunRender(const std::vector<std::string>& args,
              std::ostream& out,
              std::ostream& err,
              messages::Language language);

}  // namespace cli
