/*
 * Turns the error norm of an attempt into a verdict and the next step size, and watches accepted
 * steps for stiffness. PiControl carries the last accepted error and a rejection flag between
 * attempts, so it needs a Reset before a new run. EnglandControl holds only bounds derived from
 * the range.
 */
#include "solver/step_control.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace solver {

namespace {

constexpr long kStiffnessInterval = 1000;
constexpr int kStiffSteps = 15;
constexpr int kCalmSteps = 6;

}  // namespace

PiParameters PiParametersOf(Method method) {
  switch (method) {
    case Method::Dopri5:
      return {0.04, 0.9, 0.2, 10.0};
    case Method::Dop853:
      return {0.0, 0.9, 0.333, 6.0};
    case Method::Rodas:
    case Method::England:
      break;
  }
  return {0.0, 0.9, 0.2, 6.0};
}

PiControl::PiControl(const PiParameters& parameters, int error_order)
    : parameters_(parameters),
      exponent_(1.0 / (error_order + 1) - 0.75 * parameters.beta) {
  assert(error_order >= 1);
}

void PiControl::Reset() {
  previous_error_ = 1e-4;
  rejected_ = false;
}

StepDecision PiControl::Judge(double error, double h) {
  assert(error >= 0.0);
  const PiParameters& p = parameters_;
  const double factor = std::pow(error, exponent_);
  if (error > 1.0) {
    rejected_ = true;
    return {false, h / std::min(1.0 / p.min_factor, factor / p.safety)};
  }
  // The step is divided by this quotient, kept within the factor limits.
  const double quotient =
      std::clamp(factor / std::pow(previous_error_, p.beta) / p.safety,
                 1.0 / p.max_factor, 1.0 / p.min_factor);
  double h_new = h / quotient;
  if (rejected_) {
    // Compares magnitudes and then restores the sign, so a negative h is capped too.
    h_new = std::copysign(std::min(std::fabs(h_new), std::fabs(h)), h);
  }
  // The floor keeps the next call from dividing by zero after an error of 0 when beta > 0.
  previous_error_ = std::max(error, 1e-4);
  rejected_ = false;
  return {true, h_new};
}

EnglandControl::EnglandControl(double range)
    : lower_bound_(range / 1000000.0), accept_limit_(range / 999999.0) {
  assert(range > 0.0);
}

StepDecision EnglandControl::Judge(double norm, double h) const {
  assert(norm >= 0.0);
  // s = (h e / error)^(1/4); infinite when both orders agree exactly.
  const double s = norm == 0.0 ? HUGE_VAL : std::pow(norm, -0.25);
  if (s >= 1.0) {
    return {true, s >= 2.0 ? 2.0 * h : s * h};
  }
  double h_new = s > 0.5 ? s * h : h / 2.0;
  if (std::fabs(h_new) < lower_bound_) {
    h_new = std::copysign(lower_bound_, h);
  }
  // Tests the shrunk step, not the one tried: with range 1, h = 1.5e-6 and norm 16, s = 0.5 gives
  // 0.75e-6, raised to 1e-6 and accepted.
  return {std::fabs(h_new) <= accept_limit_, h_new};
}

StiffnessTest::StiffnessTest(Method method)
    : limit_(method == Method::Dopri5   ? 3.25
             : method == Method::Dop853 ? 6.1
                                        : HUGE_VAL) {}

void StiffnessTest::Reset() {
  steps_ = 0;
  stiff_steps_ = 0;
  calm_steps_ = 0;
}

bool StiffnessTest::Note(double ratio) {
  ++steps_;
  // If each step from the 1000th on exceeds the limit, the 15th such step, number 1014, returns
  // true.
  if (ratio < 0.0 || (steps_ % kStiffnessInterval != 0 && stiff_steps_ == 0)) {
    return false;
  }
  if (ratio > limit_) {
    calm_steps_ = 0;
    return ++stiff_steps_ >= kStiffSteps;
  }
  // Six calm steps in a row end the count, which also returns the test to every 1000th step.
  if (++calm_steps_ == kCalmSteps) {
    stiff_steps_ = 0;
  }
  return false;
}

}  // namespace solver
