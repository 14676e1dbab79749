#include "solver/ode_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace solver {

namespace {

// The forward-difference increment for a value v: sqrt(eps) · max(|v|, 1),
// made exact in binary64 so that (v + δ) − v is δ itself.
double Increment(double value) {
  const double delta = std::sqrt(std::numeric_limits<double>::epsilon()) *
                       std::max(std::fabs(value), 1.0);
  return (value + delta) - value;
}

}  // namespace

void OdeSystem::Jacobian(double t,
                         std::span<const double> y,
                         std::span<double> jacobian,
                         std::span<double> dfdt) {
  const std::size_t n = y.size();
  assert(static_cast<int>(n) == Dimension());
  assert(jacobian.size() == n * n && dfdt.size() == n);
  if (difference_work_.size() != 3 * n) {
    difference_work_.assign(3 * n, 0.0);
  }
  const std::span<double> f0(difference_work_.data(), n);
  const std::span<double> shifted(difference_work_.data() + n, n);
  const std::span<double> f1(difference_work_.data() + 2 * n, n);
  Evaluate(t, y, f0);
  std::copy(y.begin(), y.end(), shifted.begin());
  for (std::size_t j = 0; j < n; ++j) {
    const double delta = Increment(y[j]);
    shifted[j] = y[j] + delta;
    Evaluate(t, shifted, f1);
    shifted[j] = y[j];
    for (std::size_t i = 0; i < n; ++i) {
      jacobian[i * n + j] = (f1[i] - f0[i]) / delta;
    }
  }
  const double delta_t = Increment(t);
  Evaluate(t + delta_t, y, f1);
  for (std::size_t i = 0; i < n; ++i) {
    dfdt[i] = (f1[i] - f0[i]) / delta_t;
  }
}

}  // namespace solver
