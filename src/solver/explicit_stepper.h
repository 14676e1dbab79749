#pragma once

// What the explicit Runge–Kutta steppers (dopri5, dop853, England's pair)
// share: their stage slopes, the first of them f at the current point,
// carried from one step to the next, and the count of evaluations.

#include <span>
#include <vector>

#include "solver/ode_stepper.h"

namespace solver {

/// The base of an explicit Runge–Kutta stepper with `stages` slopes of n
/// components, slope 0 being f at the current point: Begin evaluates it,
/// and the stepper's Accept leaves f at the new point there.
class ExplicitStepper : public OdeStepper {
 public:
  void Begin(OdeSystem& f, double t, std::span<const double> y) override;
  long Evaluations() const override { return evaluations_; }

 protected:
  ExplicitStepper(int n, int stages);

  /// Slope s (0 … stages − 1).
  std::span<double> Slope(int s) { return {k_.data() + s * n_, n_}; }

  /// f(t, y) into slope s.
  void EvaluateSlope(OdeSystem& f, double t, std::span<const double> y, int s);

  /// Stage s = a.size() of the tableau row `a` at node c: its argument
  /// y + h · Σ_{j<s} a[j] · k_j into `argument` and f(t + c · h, argument)
  /// into slope s. Throws what f throws.
  void EvaluateStage(OdeSystem& f,
                     double t,
                     std::span<const double> y,
                     double h,
                     double c,
                     std::span<const double> a,
                     std::span<double> argument);

  const std::size_t n_;
  std::vector<double> k_;  // slope s, component i at s · n + i

 private:
  long evaluations_ = 0;
};

}  // namespace solver
