#include "model/ode_problem.h"

#include "real/number_text.h"

namespace model {

std::optional<int> OdeProblem::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < variables.size(); ++i) {
    if (SameName(variables[i], name)) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

OdeProblem OdeProblemOf(const SystemProblem& system) {
  OdeProblem problem;
  problem.variables = system.variables;
  problem.formulas = system.formulas;
  // The numbers as typed: a text's nearest binary64, or the dialog's 6-byte
  // real as the shortest decimal it holds (about 12 digits).
  for (std::size_t i = 0; i < system.start.size(); ++i) {
    problem.start.push_back(Binary64(system.start[i], system.TypedStart(i)));
  }
  problem.t0 = Binary64(system.t_min, system.typed.t_min);
  problem.t1 = Binary64(system.t_max, system.typed.t_max);
  const double accuracy = Binary64(system.accuracy, system.typed.accuracy);
  problem.rtol = accuracy;
  problem.atol = accuracy;
  problem.method = system.method;
  problem.parameters = system.parameters;
  problem.definitions = system.definitions;
  return problem;
}

}  // namespace model
