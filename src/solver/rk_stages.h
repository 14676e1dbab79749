#pragma once

// The arithmetic the explicit Runge–Kutta steppers share, over stage slopes
// stored one after another (slope s of n components from s · n on).

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "solver/ode_stepper.h"

namespace solver::detail {

/// out_i = y_i + h · Σ_j a[j] · k[j · n + i] over the a.size() first stages
/// (n = y.size()); zero coefficients, most of a tableau's, are skipped.
/// `out` may be `y` itself.
inline void AddStages(std::span<const double> y,
                      double h,
                      std::span<const double> a,
                      const double* k,
                      std::span<double> out) {
  const std::size_t n = y.size();
  assert(out.size() == n);
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (a[j] != 0.0) {
        sum += a[j] * k[j * n + i];
      }
    }
    out[i] = y[i] + h * sum;
  }
}

/// The weight of one component's error: atol + rtol · max(|y|, |y_new|).
inline double ErrorScale(const Tolerances& tolerances, double y, double y_new) {
  return tolerances.atol +
         tolerances.rtol * std::max(std::fabs(y), std::fabs(y_new));
}

/// |h| · ‖a − b‖ / ‖u − v‖ (Euclidean norms), the estimate of |h · λ| from
/// two slopes at two nearby points; 0 where the points coincide.
inline double StiffnessEstimate(double h,
                                std::span<const double> a,
                                std::span<const double> b,
                                std::span<const double> u,
                                std::span<const double> v) {
  double numerator = 0.0;
  double denominator = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    numerator += (a[i] - b[i]) * (a[i] - b[i]);
    denominator += (u[i] - v[i]) * (u[i] - v[i]);
  }
  return denominator > 0.0 ? std::fabs(h) * std::sqrt(numerator / denominator)
                           : 0.0;
}

}  // namespace solver::detail
