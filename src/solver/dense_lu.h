#pragma once

// The linear systems of the implicit methods: one dense matrix, factored
// once per step, solved for several right-hand sides.

#include <memory>
#include <span>

namespace solver {

/// LU factorization with partial pivoting of one n × n matrix at a time.
/// Storage for n is allocated by the constructor; Factor and Solve do not
/// allocate.
class DenseLu {
 public:
  /// For n × n matrices (n >= 1).
  explicit DenseLu(int n);
  ~DenseLu();
  DenseLu(const DenseLu&) = delete;
  DenseLu& operator=(const DenseLu&) = delete;

  /// Factors `matrix` (n × n values, row-major; copied). Returns false when
  /// a pivot is zero or the matrix holds a value that is not finite: the
  /// matrix is singular, and Solve must not be called.
  bool Factor(std::span<const double> matrix);

  /// Solves A x = b with the A of the last successful Factor: `rhs` holds b
  /// on entry and x on return (n values).
  void Solve(std::span<double> rhs);

 private:
  struct Factors;
  std::unique_ptr<Factors> factors_;
};

}  // namespace solver
