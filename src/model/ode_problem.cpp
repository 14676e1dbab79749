#include "model/ode_problem.h"

#include "real/real6.h"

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
  problem.variables = {"x", "y"};
  problem.formulas = {system.dx, system.dy};
  problem.start = {static_cast<double>(real::LoadReal6(system.x_start)),
                   static_cast<double>(real::LoadReal6(system.y_start))};
  problem.t0 = static_cast<double>(real::LoadReal6(system.t_min));
  problem.t1 = static_cast<double>(real::LoadReal6(system.t_max));
  const double accuracy = static_cast<double>(real::LoadReal6(system.accuracy));
  problem.rtol = accuracy;
  problem.atol = accuracy;
  problem.method = system.method;
  problem.parameters = system.parameters;
  return problem;
}

}  // namespace model
