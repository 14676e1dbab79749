#pragma once

// The options of named parameters: --param NAME=VALUE (repeatable), and for
// solve --sweep NAME=FROM:TO:COUNT and --exact FORMULA.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "formula/parameters.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/parameter.h"
#include "model/problem.h"

namespace cli {

/// --param (solve and show).
extern const OptionSpec kParameterOption;
/// --sweep and --exact (solve).
extern const std::vector<OptionSpec> kSweepOptions;

/// Fewest and most curves of a sweep.
inline constexpr int kMinSweepCount = 2;
inline constexpr int kMaxSweepCount = 16;

/// The problem's curve for `count` values of one parameter, evenly spaced
/// from `from` to `to` (both included; each rounded to a Real6).
struct Sweep {
  std::string name;
  std::string text;  ///< as typed, for messages
  long double from = 0.0L;
  long double to = 0.0L;
  int count = 0;

  /// Value `index` (0..count-1) before rounding.
  long double Value(int index) const {
    return from + (to - from) * index / (count - 1);
  }
};

/// Reads every --param of `parsed` into `parameters`, the names by the rule
/// of `names` (those of a system are wider than the single equation's). On
/// a bad entry writes one line naming it to `err` and returns false (exit
/// kExitUsage).
bool ReadParameterOptions(const ParsedArgs& parsed,
                          formula::ParameterNames names,
                          model::Parameters& parameters,
                          std::ostream& err,
                          messages::Language language);

/// Reads --sweep (when given): its name must be a fresh parameter name, its
/// two values numbers and its count 2..16. On a bad value writes one line
/// to `err` and returns false (exit kExitUsage).
bool ReadSweepOption(const ParsedArgs& parsed,
                     formula::ParameterNames names,
                     const model::Parameters& parameters,
                     std::optional<Sweep>& sweep,
                     std::ostream& err,
                     messages::Language language);

/// The parameters `typed` with --param over a problem's `parameters` (a
/// problem file's): a name in both takes the typed value, a new one is
/// appended. More than model::kMaxParameters in all is one line with the
/// usage text on `err` and kExitUsage.
std::optional<int> SetTypedParameters(const model::Parameters& typed,
                                      model::Parameters& parameters,
                                      std::ostream& err,
                                      messages::Language language);

/// After the problem is read: every parameter (a sweep's included) must be
/// used by the formula. Writes one line naming the first unused one and
/// returns kExitUsage; nothing when all are used or the formula does not
/// compile (the computation reports that).
std::optional<int> CheckParametersUsed(const model::Problem& problem,
                                       std::ostream& err,
                                       messages::Language language);

/// The same for a system: used means used by dx/dt or by dy/dt (the line
/// says "no equation of the system uses NAME").
std::optional<int> CheckParametersUsed(const model::OdeProblem& problem,
                                       std::ostream& err,
                                       messages::Language language);

/// The same for the parameters `checked` only (those typed with --param),
/// each a parameter of `problem` (a problem file may hold more).
std::optional<int> CheckParametersUsed(const model::OdeProblem& problem,
                                       const model::Parameters& checked,
                                       std::ostream& err,
                                       messages::Language language);

}  // namespace cli
