#pragma once

// Problems the tests and benchmarks of the variational equations share:
// van der Pol's and Lorenz's systems as typed formulas (test code only).

#include <string>
#include <vector>

#include "compute/system_field.h"
#include "model/ode_problem.h"

namespace compute::testing {

/// The problem of `formulas` in the variables x, y, z … (as many as
/// formulas) from `start` over t0 … t1, by `method` at tolerance e.
inline model::OdeProblem Problem(std::vector<std::string> formulas,
                                 std::vector<double> start,
                                 double t1,
                                 model::Method method = model::Method::Dop853,
                                 double e = 1e-10) {
  static const char* const kNames[] = {"x", "y", "z", "w"};
  model::OdeProblem problem;
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    problem.variables.push_back(kNames[i]);
  }
  problem.formulas = std::move(formulas);
  problem.start = std::move(start);
  problem.t1 = t1;
  problem.method = method;
  problem.rtol = problem.atol = e;
  return problem;
}

/// van der Pol's x' = y, y' = μ(1 − x²)y − x with μ = 1 (`reversed`: the
/// same in reversed time, whose cycle repels).
inline model::OdeProblem VanDerPol(bool reversed = false,
                                   double t1 = 100.0,
                                   double e = 1e-12) {
  if (reversed) {
    return Problem({"-y", "-((1-x*x)*y-x)"}, {2.0, 0.0}, t1,
                   model::Method::Dop853, e);
  }
  return Problem({"y", "(1-x*x)*y-x"}, {2.0, 0.0}, t1, model::Method::Dop853,
                 e);
}

/// Lorenz's system with σ = 10, ρ = 28, β = 8/3 from (1, 1, 1).
inline model::OdeProblem LorenzProblem(double t1, double e = 1e-10) {
  return Problem({"10*(y-x)", "x*(28-z)-y", "x*y-8/3*z"}, {1.0, 1.0, 1.0}, t1,
                 model::Method::Dop853, e);
}

/// The compiled formulas of `problem`, which must compile.
inline CompiledSystem Compiled(const model::OdeProblem& problem) {
  CompiledSystem system;
  if (CompileSystem(problem, system)) {
    system = {};
  }
  return system;
}

}  // namespace compute::testing
