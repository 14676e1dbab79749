#include "solver/dense_lu.h"

#include <cassert>

#include <Eigen/Core>
#include <Eigen/LU>

namespace solver {

using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

struct DenseLu::Factors {
  explicit Factors(int n) : lu(n), rhs(n) {}
  Eigen::PartialPivLU<Eigen::MatrixXd> lu;
  // The right-hand side apart from the solution: Eigen's solve does not
  // promise to work in place.
  Eigen::VectorXd rhs;
  bool factored = false;
};

DenseLu::DenseLu(int n) : factors_(std::make_unique<Factors>(n)) {
  assert(n >= 1);
}

DenseLu::~DenseLu() = default;

bool DenseLu::Factor(std::span<const double> matrix) {
  const Eigen::Index n = factors_->rhs.size();
  assert(static_cast<Eigen::Index>(matrix.size()) == n * n);
  const Eigen::Map<const RowMajorMatrix> a(matrix.data(), n, n);
  // PartialPivLU divides by a zero pivot without a word; a matrix that is
  // not finite would spread NaN through every stage instead.
  factors_->factored = false;
  if (!a.allFinite()) {
    return false;
  }
  factors_->lu.compute(a);
  const auto pivots = factors_->lu.matrixLU().diagonal();
  if ((pivots.array() == 0.0).any()) {
    return false;
  }
  factors_->factored = true;
  return true;
}

void DenseLu::Solve(std::span<double> rhs) {
  assert(factors_->factored);
  assert(static_cast<Eigen::Index>(rhs.size()) == factors_->rhs.size());
  Eigen::Map<Eigen::VectorXd> x(rhs.data(), factors_->rhs.size());
  factors_->rhs = x;
  x = factors_->lu.solve(factors_->rhs);
}

}  // namespace solver
