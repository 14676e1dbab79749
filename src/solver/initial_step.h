#pragma once

// The size of a run's first step, estimated from f the way Hairer's codes
// do (hinit in dopri5 and dop853; Hairer–Nørsett–Wanner I, II.4).

#include <span>
#include <vector>

#include "solver/ode_stepper.h"

namespace solver {

/// Estimates the first step of a method of order p from f at the start
/// and after an explicit Euler step: h0 = 0.01 · ‖y‖ / ‖f‖ (or 1e-6 where
/// either is tiny), then h1 = (0.01 / max(‖f‖, ‖f' estimate‖))^(1/p), and
/// min(100 · h0, h1, max_step). Norms are Euclidean over y_i / (atol +
/// rtol · |y_i|).
class InitialStep {
 public:
  /// Work arrays for n components (3 · n values).
  explicit InitialStep(int n);

  /// The first step's size (> 0, at most max_step) from (t, y) in
  /// `direction` (+1 or −1), for a method of order `order`; 2 evaluations.
  /// Where f faults or gives values that are not finite the estimate falls
  /// back to the last usable guess (at worst min(1e-6, max_step)): the
  /// step control then shrinks the step as it needs.
  double Estimate(OdeSystem& f,
                  double t,
                  std::span<const double> y,
                  double direction,
                  int order,
                  double max_step,
                  const Tolerances& tolerances);

  /// Evaluations of f so far.
  long Evaluations() const { return evaluations_; }

 private:
  // f(t, y) into dydt, counted; false where f faulted.
  bool Evaluated(OdeSystem& f,
                 double t,
                 std::span<const double> y,
                 std::span<double> dydt);

  std::vector<double> work_;  // f at the start, the Euler point, f there
  long evaluations_ = 0;
};

}  // namespace solver
