#pragma once

// The rule for the equations of a system as the desktop and its problem
// files hold them (model::SystemProblem): how many there may be, the names
// of their variables and that each has a formula.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/parameter.h"

namespace formula {

/// What is wrong with the equations of a system.
enum class SystemEquationErrorKind {
  NoEquation,     ///< not one equation
  TooMany,        ///< more than model::kMaxOdeEquations
  BadName,        ///< not a name of model::IsVariableName (no primes)
  ReservedName,   ///< t, pi or a function name (IsReservedName)
  DuplicateName,  ///< a variable's name (in any case) a second time
  ParameterName,  ///< the name of a parameter of the system
  EmptyFormula,   ///< an equation without a formula
};

/// One error: its kind, the 0-based index of the equation and its
/// variable's name.
struct SystemEquationError {
  SystemEquationErrorKind kind = SystemEquationErrorKind::NoEquation;
  int index = 0;
  std::string name;
  friend bool operator==(const SystemEquationError&,
                         const SystemEquationError&) = default;
};

/// Why `name` cannot name a state variable (BadName or ReservedName), or
/// nothing when it can.
std::optional<SystemEquationErrorKind> VariableNameProblem(
    std::string_view name);

/// Checks the variables and formulas (one per variable) of a system with
/// the parameters `parameters`, equation by equation; the first error, or
/// nothing. A formula of blanks only is empty.
std::optional<SystemEquationError> CheckSystemEquations(
    const std::vector<std::string>& variables,
    const std::vector<std::string>& formulas,
    const model::Parameters& parameters);

}  // namespace formula
