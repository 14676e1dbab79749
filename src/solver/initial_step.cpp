/*
 * Guesses a first step size from how large y and f are and how fast f changes. An Euler step with
 * a rough first guess samples f a second time, and the change in f refines that guess. The three
 * vectors needed share one work array, cut into equal parts, and every exit returns a size that
 * max_step caps.
 */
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

// The squared Euclidean norm of v_i / (atol + rtol · |y_i|).
double ScaledSquares(std::span<const double> v,
                     std::span<const double> y,
                     const Tolerances& tolerances) {
  double sum = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double scaled =
        v[i] / (tolerances.atol + tolerances.rtol * std::fabs(y[i]));
    sum += scaled * scaled;
  }
  return sum;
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
  const std::size_t n = y.size();
  assert(3 * n == work_.size() && max_step > 0.0 && order >= 1);
  const std::span<double> f0(work_.data(), n);
  const std::span<double> y1(work_.data() + n, n);
  const std::span<double> f1(work_.data() + 2 * n, n);
  const double fallback = std::min(1e-6, max_step);
  if (!Evaluated(f, t, y, f0)) {
    return fallback;
  }
  const double norm_f = ScaledSquares(f0, y, tolerances);
  const double norm_y = ScaledSquares(y, y, tolerances);
  // Both norms are squared, so the root gives the ratio of the sizes: norm_y 4 and norm_f 1 make h
  // 0.02, which moves y by about one percent of its size.
  double h = norm_f <= 1e-10 || norm_y <= 1e-10
                 ? 1e-6
                 : std::sqrt(norm_y / norm_f) * 0.01;
  h = std::min(h, max_step);
  // An infinite f0 brings h to zero where y is not tiny, and a NaN survives the line above because
  // std::min returns its first argument when the comparison fails.
  if (!Usable(h)) {
    return fallback;
  }
  // An explicit Euler step estimates the second derivative.
  for (std::size_t i = 0; i < n; ++i) {
    y1[i] = y[i] + direction * h * f0[i];
  }
  if (!Evaluated(f, t + direction * h, y1, f1)) {
    return h;
  }
  for (std::size_t i = 0; i < n; ++i) {
    f1[i] -= f0[i];
  }
  // h1 makes h1^order times the larger of ‖f‖ and ‖f'‖ equal 0.01.
  const double derivative = std::max(
      std::sqrt(ScaledSquares(f1, y, tolerances)) / h, std::sqrt(norm_f));
  // With order 5 and derivative 1000 this is 1e-5 to the power 1/5, so 0.1.
  const double h1 = derivative <= 1e-15
                        ? std::max(1e-6, h * 1e-3)
                        : std::pow(0.01 / derivative, 1.0 / order);
  const double estimate = std::min({100.0 * h, h1, max_step});
  return Usable(estimate) ? estimate : h;
}

bool InitialStep::Evaluated(OdeSystem& f,
                            double t,
                            std::span<const double> y,
                            std::span<double> dydt) {
  ++evaluations_;
  return !real::RunWithRecoveryPoint([&] { f.Evaluate(t, y, dydt); });
}

}  // namespace solver
