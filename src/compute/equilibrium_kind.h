#pragma once

// The kind of an equilibrium from the eigenvalues of its linearisation: the
// one rule of ClassifyEquilibrium, for any number of variables.

#include <complex>
#include <optional>
#include <span>

#include "compute/result.h"

namespace compute {

/// What the eigenvalues say of an equilibrium.
struct EigenvalueVerdict {
  EquilibriumKind kind = EquilibriumKind::Degenerate;
  /// True when every eigenvalue has a negative real part, false when one
  /// has a positive real part; empty for a center or a degenerate case.
  std::optional<bool> stable;
  /// The number of eigenvalues with a positive real part.
  int unstable_dimension = 0;
};

/// The verdict on `eigenvalues`, each compared with `eps` (the Jacobian's
/// largest entry times the working precision): one of size at most eps
/// makes the case degenerate, a complex one with a real part of at most eps
/// a center; otherwise real parts of both signs make a saddle, and the
/// rest is a node, or a spiral when one is complex.
inline EigenvalueVerdict VerdictOn(
    std::span<const std::complex<double>> eigenvalues,
    double eps) {
  EigenvalueVerdict verdict;
  int negative = 0;
  bool complex = false;
  bool center = false;
  bool zero = false;
  for (const std::complex<double>& l : eigenvalues) {
    zero = zero || std::abs(l) <= eps;
    complex = complex || l.imag() != 0.0;
    center = center || (l.imag() != 0.0 && std::abs(l.real()) <= eps);
    verdict.unstable_dimension += l.real() > eps;
    negative += l.real() < -eps;
  }
  if (zero) {
    return verdict;
  }
  if (center) {
    verdict.kind = EquilibriumKind::Center;
    return verdict;
  }
  verdict.stable = verdict.unstable_dimension == 0;
  if (verdict.unstable_dimension > 0 && negative > 0) {
    verdict.kind = EquilibriumKind::Saddle;
  } else {
    verdict.kind = complex ? EquilibriumKind::Spiral : EquilibriumKind::Node;
  }
  return verdict;
}

}  // namespace compute
