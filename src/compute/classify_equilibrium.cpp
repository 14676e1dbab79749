#include "compute/classify_equilibrium.h"

#include "compute/equilibrium_kind.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <Eigen/Eigenvalues>

namespace compute {

namespace {

using Complex = std::complex<double>;
using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Eigenvalues this small (relative to the largest entry) count as 0.
constexpr double kWorkingPrecision = 1e-9;
// Imaginary parts this small are the rounding split of a double real
// eigenvalue (√ε ≈ 1.5e-8 of the matrix's size, with a margin).
constexpr double kSplitPrecision = 1e-7;

// The eigenvalues of the n × n matrix, pairs split by rounding made real,
// in rising order of the real part, then the imaginary part.
std::vector<Complex> SortedEigenvalues(std::span<const double> jacobian,
                                       int n,
                                       double scale) {
  const Eigen::Map<const RowMajorMatrix> matrix(jacobian.data(), n, n);
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(
      matrix,
      /*computeEigenvectors=*/false);
  std::vector<Complex> eigenvalues(n);
  for (int k = 0; k < n; ++k) {
    Complex l = solver.eigenvalues()[k];
    if (std::fabs(l.imag()) <= kSplitPrecision * scale) {
      l = Complex(l.real(), 0.0);
    }
    eigenvalues[k] = l;
  }
  std::sort(eigenvalues.begin(), eigenvalues.end(),
            [](const Complex& a, const Complex& b) {
              return a.real() != b.real() ? a.real() < b.real()
                                          : a.imag() < b.imag();
            });
  return eigenvalues;
}

model::Point Unit(long double x, long double y) {
  const long double length = std::hypot(x, y);
  return {x / length, y / length};
}

// A unit eigenvector of the 2 × 2 matrix [[fx, fy], [gx, gy]] for its real
// eigenvalue near `estimate`: of the two rows of (j − l) the one that says
// more, turned by a right angle. Two Newton steps on the characteristic
// polynomial first take the eigenvalue to extended precision, so that the
// separatrices' starts beside the saddle do not move with the last bits of
// the binary64 estimate.
model::Point EigenvectorOf(std::span<const double> j, double estimate) {
  const long double fx = j[0];
  const long double fy = j[1];
  const long double gx = j[2];
  const long double gy = j[3];
  long double l = estimate;
  for (int step = 0; step < 2; ++step) {
    const long double p = (fx - l) * (gy - l) - fy * gx;
    const long double dp = 2.0L * l - fx - gy;
    if (dp != 0.0L) {
      l -= p / dp;
    }
  }
  const long double ax = fy;
  const long double ay = l - fx;
  const long double bx = l - gy;
  const long double by = gx;
  if (std::hypot(ax, ay) >= std::hypot(bx, by)) {
    return Unit(ax, ay);
  }
  return Unit(bx, by);
}

}  // namespace

Equilibrium ClassifyEquilibrium(std::vector<double> at,
                                std::span<const double> jacobian) {
  const int n = static_cast<int>(at.size());
  assert(n >= 1);
  assert(jacobian.size() == static_cast<std::size_t>(n) * n);
  Equilibrium e;
  e.at = std::move(at);
  double scale = 0.0;
  for (const double entry : jacobian) {
    scale = std::max(scale, std::fabs(entry));  // NaN leaves scale as it is
    if (!std::isfinite(entry)) {
      return e;  // degenerate, no eigenvalues
    }
  }
  e.eigenvalues = SortedEigenvalues(jacobian, n, scale);
  const EigenvalueVerdict verdict = VerdictOn(
      std::span<const Complex>(e.eigenvalues), scale * kWorkingPrecision);
  e.kind = verdict.kind;
  e.stable = verdict.stable;
  e.unstable_dimension = verdict.unstable_dimension;
  if (n == 2 && e.kind == EquilibriumKind::Saddle) {
    e.eigenvectors = {EigenvectorOf(jacobian, e.eigenvalues[0].real()),
                      EigenvectorOf(jacobian, e.eigenvalues[1].real())};
  }
  return e;
}

}  // namespace compute
