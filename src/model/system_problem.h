#pragma once

#include <string>

#include "model/definition.h"
#include "model/method.h"
#include "model/parameter.h"
#include "real/real6.h"

namespace model {

/// A system of two equations dx/dt = f(t, x, y), dy/dt = g(t, x, y): both
/// right-hand sides as typed (CP437 bytes, at most kMaxFormulaLength each),
/// the t range t_min..t_max, the start point (x_start, y_start) at t_min,
/// the accuracy e, the values of its named parameters, its helper
/// definitions and the method.
struct SystemProblem {
  std::string dx;
  std::string dy;
  real::Real6 t_min;
  real::Real6 t_max;
  real::Real6 x_start;
  real::Real6 y_start;
  real::Real6 accuracy;
  Parameters parameters{};
  /// Named helper expressions in order (see OdeProblem::definitions).
  Definitions definitions{};
  /// The engine's method; the accuracy e is its rtol and atol.
  Method method = Method::Dopri5;
  friend bool operator==(const SystemProblem&, const SystemProblem&) = default;
};

/// Assigns the built-in system: the pendulum dx/dt = y, dy/dt = -sin(x)
/// for t from 0 to 20 from (1, 0), accuracy 1E-9.
void SetSystemDefaults(SystemProblem& problem);

}  // namespace model
