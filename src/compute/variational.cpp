#include "compute/variational.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace compute {

VariationalSystem::VariationalSystem(solver::OdeSystem& f, int tangents)
    : f_(f),
      n_(f.Dimension()),
      k_(tangents),
      jacobian_(static_cast<std::size_t>(n_ * n_)),
      dfdt_(static_cast<std::size_t>(n_)) {
  assert(n_ >= 1 && k_ >= 1);
}

void VariationalSystem::Evaluate(double t,
                                 std::span<const double> y,
                                 std::span<double> dydt) {
  const std::size_t n = static_cast<std::size_t>(n_);
  const std::span<const double> state = y.first(n);
  f_.Evaluate(t, state, dydt.first(n));
  f_.Jacobian(t, state, jacobian_, dfdt_);
  for (std::size_t j = 0; j < static_cast<std::size_t>(k_); ++j) {
    const std::span<const double> v = y.subspan(n + n * j, n);
    const std::span<double> dv = dydt.subspan(n + n * j, n);
    for (std::size_t i = 0; i < n; ++i) {
      double sum = 0.0;
      for (std::size_t m = 0; m < n; ++m) {
        sum += jacobian_[i * n + m] * v[m];
      }
      dv[i] = sum;
    }
  }
}

std::vector<double> VariationalSystem::StartWithIdentity(
    std::span<const double> state) const {
  assert(state.size() == static_cast<std::size_t>(n_));
  const std::size_t n = static_cast<std::size_t>(n_);
  std::vector<double> y(n + n * static_cast<std::size_t>(k_), 0.0);
  std::copy(state.begin(), state.end(), y.begin());
  for (std::size_t j = 0; j < static_cast<std::size_t>(k_) && j < n; ++j) {
    y[n + n * j + j] = 1.0;
  }
  return y;
}

}  // namespace compute
