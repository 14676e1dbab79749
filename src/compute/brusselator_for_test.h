#pragma once

// The Brusselator for the tests and benchmarks of continuation and its
// diagram: x' = 1 − (b+1)x + x²y, y' = bx − x²y, whose equilibrium (1, b)
// loses its stability at the Hopf point b = 2, where stable cycles of
// period 2π are born.

#include "model/ode_problem.h"
#include "real/real6.h"

namespace compute::testing {

/// The Brusselator at b = 0.5 from (1, 1) over t 0…20.
inline model::OdeProblem Brusselator() {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"1 - (b+1)*x + x^2*y", "b*x - x^2*y"};
  problem.start = {1.0, 1.0};
  problem.t1 = 20.0;
  problem.parameters = {{"b", real::StoreReal6(0.5L)}};
  return problem;
}

}  // namespace compute::testing
