#pragma once

// Lorenz's system for the tests and benchmarks of the equilibrium search,
// its Jacobian written out by hand.

#include <span>

namespace compute::testing {

/// x' = σ(y − x), y' = x(ρ − z) − y, z' = xy − βz with σ = 10, ρ = 28,
/// β = 8/3 at the state x (3 values): f into `f` (3 values), the Jacobian
/// row-major into `j` (9 values).
inline void Lorenz(std::span<const double> x,
                   std::span<double> f,
                   std::span<double> j) {
  constexpr double kSigma = 10.0;
  constexpr double kRho = 28.0;
  constexpr double kBeta = 8.0 / 3.0;
  f[0] = kSigma * (x[1] - x[0]);
  f[1] = x[0] * (kRho - x[2]) - x[1];
  f[2] = x[0] * x[1] - kBeta * x[2];
  j[0] = -kSigma;
  j[1] = kSigma;
  j[2] = 0.0;
  j[3] = kRho - x[2];
  j[4] = -1.0;
  j[5] = -x[0];
  j[6] = x[1];
  j[7] = x[0];
  j[8] = -kBeta;
}

}  // namespace compute::testing
