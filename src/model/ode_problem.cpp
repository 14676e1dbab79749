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
  // The numbers as typed: the 6-byte reals of the dialog and the file hold
  // them to about 12 digits, binary64 to 16.
  for (const real::Real6& start : system.start) {
    problem.start.push_back(real::DecimalDouble(start));
  }
  problem.t0 = real::DecimalDouble(system.t_min);
  problem.t1 = real::DecimalDouble(system.t_max);
  const double accuracy = real::DecimalDouble(system.accuracy);
  problem.rtol = accuracy;
  problem.atol = accuracy;
  problem.method = system.method;
  problem.parameters = system.parameters;
  problem.definitions = system.definitions;
  return problem;
}

}  // namespace model
