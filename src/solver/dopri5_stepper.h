#pragma once

// Dormand–Prince 5(4) (Hairer–Nørsett–Wanner I, II.5; Hairer's dopri5): the
// state moves on with the fifth-order values, the error is that of the
// embedded fourth-order ones, and the last stage is f at the new point
// (FSAL: six evaluations a step).

#include <vector>

#include "solver/explicit_stepper.h"

namespace solver {

/// Dormand–Prince 5(4) with Hairer's dense output of order 4 and his
/// stiffness estimate |h| · ‖k7 − k6‖ / ‖y_new − y6‖ (y6 the argument of
/// the sixth stage, k6 and k7 the slopes there and at y_new, both at t + h),
/// which exceeds about 3.25 only where the step is held by stability.
/// Attempt returns the root mean square of the scaled error.
class Dopri5Stepper final : public ExplicitStepper {
 public:
  /// A stepper for n >= 1 components (allocates its 13 · n work values).
  explicit Dopri5Stepper(int n);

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
  double StiffnessRatio() const override { return stiffness_ratio_; }

 private:
  std::vector<double> argument_;  // argument of the sixth stage
  std::vector<double> cont_;      // 5 · n coefficients of the dense output
  double t_old_ = 0.0;
  double h_ = 0.0;
  double stiffness_ratio_ = 0.0;
};

}  // namespace solver
