#pragma once

// The options of a problem of n equations and of the engine's methods:
// --ode, --def, --init, --method, --rtol, --atol, --plot, --sample.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/projection3.h"

namespace cli {

/// The options above as the command line names them.
extern const std::vector<OptionSpec> kOdeOptions;

/// Their values as typed; read once by ReadCommandOptions.
struct OdeValues {
  std::vector<std::string> equations;    ///< --ode, in order
  std::vector<std::string> definitions;  ///< --def NAME=FORMULA, in order
  std::optional<std::string> init;
  std::optional<std::string> method;
  std::optional<std::string> rtol;
  std::optional<std::string> atol;
  std::optional<std::string> plot;
  std::optional<std::string> sample;
  std::optional<std::string> view3;  ///< --view3 AZIMUTH,ELEVATION
};

/// The values of kOdeOptions in `parsed`.
OdeValues ReadOdeValues(const ParsedArgs& parsed);

/// The equations of --ode and the start of --init (NAME=VALUE,…; every
/// variable needs its value) into `problem`'s variables, formulas and
/// start. An exit code with one line on `err` otherwise (kExitUsage).
std::optional<int> ReadOdeEquations(const OdeValues& values,
                                    model::OdeProblem& problem,
                                    std::ostream& err,
                                    messages::Language language);

/// The definitions of --def over `problem`'s (a name it has already is
/// replaced in its place, a new one appended), then checked by
/// compute::CheckDefinitions. An exit code with one line on `err` naming
/// the definition otherwise (kExitUsage).
std::optional<int> ReadDefinitions(const OdeValues& values,
                                   model::OdeProblem& problem,
                                   std::ostream& err,
                                   messages::Language language);

/// --method, --rtol and --atol over `problem`'s (given `accuracy`, -e,
/// sets both tolerances first). An exit code with one line on `err` for an
/// unknown method (kExitUsage) or a tolerance that is no number above 0
/// (kExitDataError).
std::optional<int> ReadMethodOptions(const OdeValues& values,
                                     const std::optional<std::string>& accuracy,
                                     model::OdeProblem& problem,
                                     std::ostream& err,
                                     messages::Language language);

/// --plot A,B (t or variable names; default the first two variables, or t
/// and the variable of a single one) or --plot A,B,C (the 3-D view, C its
/// depth) and --sample DT (> 0) into `options`; --view3 is checked (it
/// needs three names in --plot). An exit code with one line on `err`
/// otherwise.
std::optional<int> ReadPlotOptions(const OdeValues& values,
                                   const model::OdeProblem& problem,
                                   compute::SolveOptions& options,
                                   std::ostream& err,
                                   messages::Language language);

/// The view of the 3-D box --view3 AZIMUTH,ELEVATION (degrees) asks for,
/// or the default one; nothing when the text is not two finite numbers.
std::optional<model::View3> View3Of(const OdeValues& values);

/// --start NAME=VALUE,… as a whole state: the problem's start with the
/// named values over it; nothing (with one line on `err`) for an unknown
/// name or a value that is no number.
std::optional<std::vector<double>> StateOfStart(
    const std::string& text,
    const model::OdeProblem& problem,
    std::ostream& err,
    messages::Language language);

}  // namespace cli
