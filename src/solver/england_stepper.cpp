/*
 * Advances a system by an explicit six-stage pair and measures the gap between its two solutions.
 * Slope 0 must hold f at the current point before Attempt, which leaves it alone, so a rejected
 * step can be tried again with another h. Accept saves both ends of the step and moves slope 0 to
 * the new point; Interpolate then reads only the saved ends.
 */
#include "solver/england_stepper.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "solver/rk_stages.h"

namespace solver {

namespace {

// Each node is the sum of its row in kA; for the fifth, 7/27 + 10/27 + 1/27 = 2/3.
constexpr std::array<double, 6> kC = {0.0, 0.5, 0.5, 1.0, 2.0 / 3.0, 0.2};
constexpr std::array<std::array<double, 5>, 6> kA = {{
    {},
    {0.5},
    {0.25, 0.25},
    {0.0, -1.0, 2.0},
    {7.0 / 27.0, 10.0 / 27.0, 0.0, 1.0 / 27.0},
    {28.0 / 625.0, -125.0 / 625.0, 546.0 / 625.0, 54.0 / 625.0, -378.0 / 625.0},
}};
constexpr std::array<double, 6> kB4 = {1.0 / 6.0, 0.0, 4.0 / 6.0,
                                       1.0 / 6.0, 0.0, 0.0};
// Both weight rows must sum to 1: here 14 + 35 + 162 + 125 = 336.
constexpr std::array<double, 6> kB5 = {
    14.0 / 336.0, 0.0, 0.0, 35.0 / 336.0, 162.0 / 336.0, 125.0 / 336.0};

}  // namespace

EnglandStepper::EnglandStepper(int n) : ExplicitStepper(n, 6), ends_(4 * n_) {}

double EnglandStepper::Attempt(OdeSystem& f,
                               double t,
                               std::span<const double> y,
                               double h,
                               std::span<double> y_new,
                               const Tolerances& tolerances) {
  assert(y.size() == n_ && y_new.size() == n_);
  // y_new serves as room for every stage argument, while y is read again for each stage, so the
  // two must not overlap.
  for (std::size_t s = 1; s < 6; ++s) {
    EvaluateStage(f, t, y, h, kC[s], std::span<const double>(kA[s]).first(s),
                  y_new);
  }
  double norm = 0.0;
  for (std::size_t i = 0; i < n_; ++i) {
    double sum4 = 0.0;
    double sum5 = 0.0;
    for (std::size_t s = 0; s < 6; ++s) {
      sum4 += kB4[s] * k_[s * n_ + i];
      sum5 += kB5[s] * k_[s * n_ + i];
    }
    const double y4 = y[i] + h * sum4;
    y_new[i] = y[i] + h * sum5;
    // With h = 0.1, atol = 1e-6 and rtol = 0 the scale is 1e-7, so a gap of 5e-8 counts as 0.5.
    const double scale =
        std::fabs(h) * (tolerances.atol + tolerances.rtol * std::fabs(y[i]));
    norm = std::max(norm, std::fabs(y4 - y_new[i]) / scale);
  }
  return norm;
}

void EnglandStepper::Accept(OdeSystem& f,
                            double t,
                            std::span<const double> y,
                            double h,
                            std::span<const double> y_new) {
  // h · k1 must be saved first, because EvaluateSlope below overwrites slope 0 with f at the new
  // point.
  for (std::size_t i = 0; i < n_; ++i) {
    ends_[i] = y[i];
    ends_[2 * n_ + i] = h * k_[i];
  }
  EvaluateSlope(f, t + h, y_new, 0);
  for (std::size_t i = 0; i < n_; ++i) {
    ends_[n_ + i] = y_new[i];
    ends_[3 * n_ + i] = h * k_[i];
  }
  t_old_ = t;
  h_ = h;
}

void EnglandStepper::Interpolate(double t, std::span<double> out) const {
  assert(out.size() == n_);
  // Needs an accepted step, since h_ starts at 0. Theta 0 gives y0, 1 gives the new y, and 1/2
  // gives the midpoint plus (slope0 − slope1) / 8.
  const double theta = (t - t_old_) / h_;
  for (std::size_t i = 0; i < n_; ++i) {
    const double y0 = ends_[i];
    const double difference = ends_[n_ + i] - y0;
    const double slope0 = ends_[2 * n_ + i];
    const double slope1 = ends_[3 * n_ + i];
    out[i] = y0 + theta * difference +
             theta * (theta - 1.0) *
                 ((1.0 - 2.0 * theta) * difference + (theta - 1.0) * slope0 +
                  theta * slope1);
  }
}

}  // namespace solver
