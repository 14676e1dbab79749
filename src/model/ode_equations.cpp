/*
 * Turns typed equations into parallel lists of variables and formulas. Each text is trimmed, split
 * at its first equals sign, checked, and expanded into one entry per order. Entries gather in a
 * local result that replaces the caller's only after the last equation passes, so an error leaves
 * the caller's lists as they were.
 */
#include "model/ode_equations.h"

#include <algorithm>

#include "model/names.h"
#include "model/ode_problem.h"
#include "model/trim.h"

namespace model {

namespace {

bool Defined(const OdeEquations& equations, std::string_view name) {
  return std::any_of(
      equations.variables.begin(), equations.variables.end(),
      [name](const std::string& known) { return SameName(known, name); });
}

}  // namespace

std::optional<OdeEquationError> ParseOdeEquations(
    const std::vector<std::string>& typed,
    OdeEquations& equations) {
  OdeEquations read;
  for (const std::string& text : typed) {
    const std::string equation(Trim(text));
    const std::size_t equals = equation.find('=');
    if (equals == std::string::npos) {
      return OdeEquationError{OdeEquationErrorKind::NoEquals, equation, {}};
    }
    const std::string_view left =
        Trim(std::string_view(equation).substr(0, equals));
    const std::string_view formula =
        Trim(std::string_view(equation).substr(equals + 1));
    const std::size_t primes_at = left.find('\'');
    // IsVariableName also accepts a name without primes, so the search result is what demands at
    // least one.
    if (primes_at == std::string_view::npos || !IsVariableName(left) ||
        left.find_first_not_of('\'', primes_at) != std::string_view::npos) {
      return OdeEquationError{OdeEquationErrorKind::BadLeftSide, equation, {}};
    }
    if (formula.empty()) {
      return OdeEquationError{OdeEquationErrorKind::EmptyFormula, equation, {}};
    }
    const std::string stem(left.substr(0, primes_at));
    const std::size_t order = left.size() - primes_at;
    // For x'' = -sin(x) the order is 2: k = 0 adds x with formula x', and k = 1 adds x' with the
    // typed formula.
    for (std::size_t k = 0; k < order; ++k) {
      const std::string name = stem + std::string(k, '\'');
      if (Defined(read, name)) {
        return OdeEquationError{OdeEquationErrorKind::DefinedTwice, equation,
                                name};
      }
      // Tested after the duplicate check, so a repeated variable is reported as DefinedTwice even
      // when the list is full.
      if (read.variables.size() >= static_cast<std::size_t>(kMaxOdeEquations)) {
        return OdeEquationError{OdeEquationErrorKind::TooMany, equation, {}};
      }
      read.variables.push_back(name);
      read.formulas.push_back(k + 1 < order ? stem + std::string(k + 1, '\'')
                                            : std::string(formula));
    }
  }
  equations = std::move(read);
  return std::nullopt;
}

}  // namespace model
