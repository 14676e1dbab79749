#pragma once

// Dormand–Prince 8(5,3) (Hairer–Nørsett–Wanner I, II.10; Hairer's dop853):
// twelve stages to an eighth-order solution whose error is estimated by a
// blend of a fifth- and a third-order one, f at the new point reused as the
// next step's first stage, and a dense output of order 7 from three more
// stages.

#include <vector>

#include "solver/explicit_stepper.h"

namespace solver {

/// Dormand–Prince 8(5,3). Attempt evaluates f 11 times and returns
/// Hairer's combined error |h| · E5² / sqrt(n · (E5² + 0.01 · E3²)), E5²
/// and E3² the sums over components of the squared scaled fifth- and
/// third-order estimates: a root-mean-square norm that behaves like the
/// fifth-order one where both agree, with the error order 7 of the method.
/// Accept evaluates f at the new point and the three stages of the dense
/// output (4 evaluations; faults there throw from Accept). The stiffness
/// estimate |h| · ‖k13 − k12‖ / ‖y_new − y12‖ compares the slope at the new
/// point with the twelfth stage's (argument y12, also at t + h); it exceeds
/// about 6.1 only where the step is held by stability.
class Dop853Stepper final : public ExplicitStepper {
 public:
  /// A stepper for n >= 1 components (allocates its 26 · n work values).
  explicit Dop853Stepper(int n);

  int ErrorOrder() const override { return 7; }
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
  double Error(const Tolerances& tolerances,
               double h,
               std::span<const double> y,
               std::span<const double> y_new) const;
  void EvaluateDenseStages(OdeSystem& f,
                           double t,
                           std::span<const double> y,
                           double h);

  std::vector<double> argument_;  // argument of stage 12
  std::vector<double> scratch_;   // arguments of the dense output's stages
  std::vector<double> cont_;      // 8 · n coefficients of the dense output
  double t_old_ = 0.0;
  double h_ = 0.0;
  double stiffness_ratio_ = 0.0;
};

}  // namespace solver
