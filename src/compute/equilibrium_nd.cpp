#include "compute/equilibrium_nd.h"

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
  const double eps = scale * kWorkingPrecision;
  int positive = 0;
  int negative = 0;
  bool complex = false;
  bool center = false;
  bool zero = false;
  for (const Complex& l : e.eigenvalues) {
    zero = zero || std::abs(l) <= eps;
    complex = complex || l.imag() != 0.0;
    center = center || (l.imag() != 0.0 && std::fabs(l.real()) <= eps);
    positive += l.real() > eps;
    negative += l.real() < -eps;
  }
  e.unstable_dimension = positive;
  if (zero) {
    return e;
  }
  if (center) {
    e.kind = EquilibriumKind::Center;
    return e;
  }
  e.stable = positive == 0;
  if (positive > 0 && negative > 0) {
    e.kind = EquilibriumKind::Saddle;
  } else {
    e.kind = complex ? EquilibriumKind::Spiral : EquilibriumKind::Node;
  }
  return e;
}

}  // namespace compute
