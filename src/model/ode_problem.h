#pragma once

// A problem of n first-order equations in named state variables and t,
// computed in binary64 by one of the engine's methods. A system typed as
// dx/dt, dy/dt is the case n = 2 with the variables x and y.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/definition.h"
#include "model/method.h"
#include "model/names.h"
#include "model/parameter.h"
#include "model/system_problem.h"

namespace model {

struct OdeProblem {
  /// The state variables in order (x, y, z or x, x' …); n = size().
  std::vector<std::string> variables;
  /// d variables[i] / dt, as typed (CP437 bytes).
  std::vector<std::string> formulas;
  /// The state at t0, one value per variable.
  std::vector<double> start;
  double t0 = 0.0;
  double t1 = 0.0;
  Method method = Method::Dopri5;
  double rtol = 1e-9;
  double atol = 1e-9;
  Parameters parameters{};
  /// Named helper expressions in order: definition k may use the variables,
  /// t, the parameters and definitions 0..k-1; the formulas use them all.
  Definitions definitions;

  int Dimension() const { return static_cast<int>(variables.size()); }
  /// The index of the variable `name` (case ignored), or nothing.
  std::optional<int> IndexOf(std::string_view name) const;
};

/// The system of the desktop and its problem files as an engine problem:
/// its variables, formulas, start and t range, the accuracy e as both
/// tolerances, its method, parameters and definitions.
OdeProblem OdeProblemOf(const SystemProblem& system);

}  // namespace model
