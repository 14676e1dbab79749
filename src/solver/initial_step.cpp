#include "solver/initial_step.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "real/recovery_point.h"

namespace solver {

namespace {

bool Usable(double h) {
  return std::isfinite(h) && h > 0.0;
}

}  // namespace

InitialStep::InitialStep(int n) : work_(3 * static_cast<std::size_t>(n)) {
  assert(n >= 1);
}

double InitialStep::Estimate(OdeSystem& f,
                             double t,
                             std::span<const double> y,
                             double direction,
                             int order,
                             double max_step,
                             const Tolerances& tolerances) {
  assert(y.size() * 3 == work_.size() && max_step > 0.0);
  guess_ = std::min(1e-6, max_step);
  double h = 0.0;
  real::RunWithRecoveryPoint(
      [&] { h = Hinit(f, t, y, direction, order, max_step, tolerances); });
  return Usable(h) ? h : guess_;
}

double InitialStep::Hinit(OdeSystem& f,
                          double t,
                          std::span<const double> y,
                          double direction,
                          int order,
                          double max_step,
                          const Tolerances& tolerances) {
  const std::size_t n = y.size();
  const std::span<double> f0(work_.data(), n);
  const std::span<double> y1(work_.data() + n, n);
  const std::span<double> f1(work_.data() + 2 * n, n);
  ++evaluations_;
  f.Evaluate(t, y, f0);
  double norm_f = 0.0;
  double norm_y = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double scale = tolerances.atol + tolerances.rtol * std::fabs(y[i]);
    norm_f += (f0[i] / scale) * (f0[i] / scale);
    norm_y += (y[i] / scale) * (y[i] / scale);
  }
  double h = norm_f <= 1e-10 || norm_y <= 1e-10
                 ? 1e-6
                 : std::sqrt(norm_y / norm_f) * 0.01;
  h = std::min(h, max_step);
  if (Usable(h)) {
    guess_ = h;
  }
  for (std::size_t i = 0; i < n; ++i) {
    y1[i] = y[i] + direction * h * f0[i];
  }
  ++evaluations_;
  f.Evaluate(t + direction * h, y1, f1);
  double second = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double scale = tolerances.atol + tolerances.rtol * std::fabs(y[i]);
    second += ((f1[i] - f0[i]) / scale) * ((f1[i] - f0[i]) / scale);
  }
  // The larger of ‖f‖ and ‖f'‖ sets h1 so that h1^p · that is 0.01.
  const double derivative = std::max(std::sqrt(second) / h, std::sqrt(norm_f));
  const double h1 = derivative <= 1e-15
                        ? std::max(1e-6, h * 1e-3)
                        : std::pow(0.01 / derivative, 1.0 / order);
  return std::min({100.0 * h, h1, max_step});
}

}  // namespace solver
