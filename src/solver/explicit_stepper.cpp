/*
 * Holds the slope storage and the evaluation path shared by the derived steppers. Begin fills
 * slope 0; each later stage forms its argument from the slopes before it and goes through
 * EvaluateSlope, so every evaluation is counted in one place.
 */
#include "solver/explicit_stepper.h"

#include <cassert>

#include "solver/rk_stages.h"

namespace solver {

ExplicitStepper::ExplicitStepper(int n, int stages)
    : n_(static_cast<std::size_t>(n)),
      k_(static_cast<std::size_t>(stages) * n_) {
  assert(n >= 1 && stages >= 1);
}

void ExplicitStepper::Begin(OdeSystem& f, double t, std::span<const double> y) {
  EvaluateSlope(f, t, y, 0);
}

void ExplicitStepper::EvaluateSlope(OdeSystem& f,
                                    double t,
                                    std::span<const double> y,
                                    int s) {
  assert(y.size() == n_);
  // Counted before the call, so an evaluation that throws is included.
  ++evaluations_;
  f.Evaluate(t, y, Slope(s));
}

void ExplicitStepper::EvaluateStage(OdeSystem& f,
                                    double t,
                                    std::span<const double> y,
                                    double h,
                                    double c,
                                    std::span<const double> a,
                                    std::span<double> argument) {
  detail::AddStages(y, h, a, k_.data(), argument);
  // The row's length selects the slope: three coefficients write slope 3, so a row must not carry
  // trailing zeros.
  EvaluateSlope(f, t + c * h, argument, static_cast<int>(a.size()));
}

}  // namespace solver
