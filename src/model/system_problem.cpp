/*
 * Resets a SystemProblem to a fresh one before setting seven fields, so parameters, helper
 * definitions and method of an earlier problem do not survive.
 */
#include "model/system_problem.h"

#include "model/problem.h"
#include "real/real6.h"

namespace model {

void SetSystemDefaults(SystemProblem& problem) {
  problem = SystemProblem{};
  problem.dx = "y";
  problem.dy = "-sin(x)";
  problem.t_min = real::StoreReal6(0.0L);
  problem.t_max = real::StoreReal6(20.0L);
  problem.x_start = real::StoreReal6(1.0L);
  problem.y_start = real::StoreReal6(0.0L);
  problem.accuracy = real::StoreReal6(kDefaultAccuracy);
}

}  // namespace model
