#pragma once

// Equations typed as "NAME' = FORMULA" (first order) or with more primes
// (x'' = -sin(x) is second order): turned into the first-order system the
// engine integrates, x' = x' and x'' = -sin(x) in the variables x and x'.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

/// What is wrong with a list of typed equations.
enum class OdeEquationErrorKind {
  NoEquals,      ///< no "=" in the equation
  BadLeftSide,   ///< the left side is not a name followed by primes
  EmptyFormula,  ///< nothing right of "="
  DefinedTwice,  ///< a variable has two equations
  TooMany,       ///< more than kMaxOdeEquations variables
};

/// One error: its kind, the equation's text (without surrounding blanks)
/// and, for DefinedTwice, the variable's name.
struct OdeEquationError {
  OdeEquationErrorKind kind = OdeEquationErrorKind::NoEquals;
  std::string equation;
  std::string name;
  friend bool operator==(const OdeEquationError&,
                         const OdeEquationError&) = default;
};

/// First-order variables and their right-hand sides.
struct OdeEquations {
  std::vector<std::string> variables;
  std::vector<std::string> formulas;
};

/// Reads the typed equations in order. An equation of order k for x adds
/// the variables x, x', …, x with k − 1 primes, each one's derivative the
/// next, the last one's the formula. Names follow IsVariableName.
std::optional<OdeEquationError> ParseOdeEquations(
    const std::vector<std::string>& typed,
    OdeEquations& equations);

}  // namespace model
