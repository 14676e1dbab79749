#include "formula/system_equations.h"

#include <cassert>

#include "formula/named_formula.h"
#include "formula/parameters.h"
#include "model/names.h"
#include "model/system_problem.h"
#include "model/trim.h"

namespace formula {

std::optional<SystemEquationErrorKind> VariableNameProblem(
    std::string_view name) {
  if (!model::IsVariableName(name, false)) {
    return SystemEquationErrorKind::BadName;
  }
  if (IsReservedName(name)) {
    return SystemEquationErrorKind::ReservedName;
  }
  return std::nullopt;
}

std::optional<SystemEquationError> CheckSystemEquations(
    const std::vector<std::string>& variables,
    const std::vector<std::string>& formulas,
    const model::Parameters& parameters) {
  assert(variables.size() == formulas.size());
  using Kind = SystemEquationErrorKind;
  if (variables.empty()) {
    return SystemEquationError{Kind::NoEquation, 0, {}};
  }
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const std::string& name = variables[i];
    const int index = static_cast<int>(i);
    if (i >= static_cast<std::size_t>(model::kMaxOdeEquations)) {
      return SystemEquationError{Kind::TooMany, index, name};
    }
    if (std::optional<Kind> problem = VariableNameProblem(name)) {
      return SystemEquationError{*problem, index, name};
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (model::SameName(variables[j], name)) {
        return SystemEquationError{Kind::DuplicateName, index, name};
      }
    }
    if (FindParameter(parameters, name)) {
      return SystemEquationError{Kind::ParameterName, index, name};
    }
    if (model::Trim(formulas[i]).empty()) {
      return SystemEquationError{Kind::EmptyFormula, index, name};
    }
  }
  return std::nullopt;
}

}  // namespace formula
