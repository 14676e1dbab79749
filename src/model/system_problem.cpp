#include "model/system_problem.h"

#include <utility>

#include "model/problem.h"
#include "real/real6.h"

namespace model {

void SetSystemDefaults(SystemProblem& problem) {
  problem = PlaneSystem("y", "-sin(x)");
}

SystemProblem PlaneSystem(std::string dx,
                          std::string dy,
                          long double x_start,
                          long double y_start) {
  SystemProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {std::move(dx), std::move(dy)};
  problem.start = {real::StoreReal6(x_start), real::StoreReal6(y_start)};
  problem.t_min = real::StoreReal6(0.0L);
  problem.t_max = real::StoreReal6(20.0L);
  problem.accuracy = real::StoreReal6(kDefaultAccuracy);
  return problem;
}

}  // namespace model
