#include "compute/equilibrium_nd.h"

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

// Eigenvalues this small (relative to the largest entry) count as 0, as in
// ClassifyEquilibrium.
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

}  // namespace

EquilibriumNd ClassifyEquilibriumNd(std::vector<double> at,
                                    std::span<const double> jacobian) {
  const int n = static_cast<int>(at.size());
  assert(n >= 1);
  assert(jacobian.size() == static_cast<std::size_t>(n) * n);
  EquilibriumNd e;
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
  return e;
}

}  // namespace compute
