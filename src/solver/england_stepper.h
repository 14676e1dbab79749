#pragma once

// England's 4(5) pair in binary64: the tableau of the program's own method
// (see PlainRkStep in plain_stepper.h for it as written), for n components,
// with the program's step rule (EnglandControl) in place of a PI control.

#include <vector>

#include "solver/explicit_stepper.h"

namespace solver {

/// England's 4(5) pair: stages at t, t + h/2, t + h/2, t + h, t + 2h/3,
/// t + h/5; y4 = y + h (k1 + 4 k3 + k4) / 6 and y5 = y + h (14 k1 + 35 k4 +
/// 162 k5 + 125 k6) / 336, the state moving on with y5. Attempt evaluates f
/// five times and, unlike the other methods, returns the error per unit
/// step: max over i of |y4_i − y5_i| / (|h| · (atol + rtol · |y_i|)), so
/// that EnglandControl's factor s = norm^(−1/4) is the program's
/// (h · e / |y4 − y5|)^(1/4) for rtol = 0 and atol = e. Accept evaluates f
/// at the new point (the next step's k1; a fault there throws from Accept).
/// The dense output is the cubic Hermite interpolant from both ends and
/// the slopes there (order 3).
class EnglandStepper final : public ExplicitStepper {
 public:
  /// A stepper for n >= 1 components (allocates its 10 · n work values).
  explicit EnglandStepper(int n);

  int ErrorOrder() const override { return 4; }
  double Attempt(OdeSystem& f,
                 double t,
                 std::span<const double> y,
                 double h,
                 std::span<double> y_new,
                 const Tolerances& tolerances) override;
  void Accept(OdeSystem& f,
              double t,
              std::span<const double> y,
              double h,
              std::span<const double> y_new) override;
  void Interpolate(double t, std::span<double> out) const override;

 private:
  std::vector<double> ends_;  // y and h·f at both ends of the last step
  double t_old_ = 0.0;
  double h_ = 0.0;
};

}  // namespace solver
