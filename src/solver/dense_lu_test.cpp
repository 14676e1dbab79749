/*
 * Builds each right-hand side from a known solution, so the solved values can be compared with the
 * numbers they came from. Factor must return true before Solve, which overwrites the right-hand
 * side with x. Matrices that are singular or not finite must make Factor return false.
 */
#include "solver/dense_lu.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace solver {
namespace {

TEST(DenseLuTest, SolvesWithRowExchanges) {
  struct Row {
    std::string name;
    std::vector<double> matrix;  // row-major
    std::vector<double> x;       // the solution; b = A x
  };
  // In the second row the first pivot is 0, so elimination cannot start unless the rows are
  // exchanged. In the third, dividing by 1e-12 would give factors of 1e12 and lose about twelve
  // digits, far outside the tolerance below.
  const Row rows[] = {
      {"1 x 1", {4.0}, {-0.5}},
      {"zero in the first pivot", {0.0, 2.0, 3.0, 1.0}, {1.0, -2.0}},
      {"rows far apart in size",
       {1e-12, 1.0, 0.0, 1.0, 1.0, 1.0, 2.0, 0.0, 5.0},
       {1.0, 2.0, 3.0}},
      {"not symmetric",
       {2.0, -1.0, 0.0, 4.0, 1.0, 3.0, -2.0, 0.5, -6.0, 0.0, 1.0, 1.0, 0.0, 7.0,
        2.0, 1.0},
       {0.25, -1.0, 2.0, 4.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int n = static_cast<int>(row.x.size());
    std::vector<double> b(n, 0.0);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        b[i] += row.matrix[i * n + j] * row.x[j];
      }
    }
    DenseLu lu(n);
    ASSERT_TRUE(lu.Factor(row.matrix));
    lu.Solve(b);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(b[i], row.x[i], 1e-12) << "x" << i;
    }
  }
}

TEST(DenseLuTest, OneFactorServesSeveralRightHandSides) {
  DenseLu lu(2);
  ASSERT_TRUE(lu.Factor(std::vector{2.0, 1.0, 1.0, 3.0}));
  // 2·1 + 1·1 = 3 and 1·1 + 3·1 = 4, so x = (1, 1); the second side belongs to (1, -1).
  std::vector<double> first{3.0, 4.0};
  std::vector<double> second{1.0, -2.0};
  lu.Solve(first);
  lu.Solve(second);
  EXPECT_NEAR(first[0], 1.0, 1e-15);
  EXPECT_NEAR(first[1], 1.0, 1e-15);
  EXPECT_NEAR(second[0], 1.0, 1e-15);
  EXPECT_NEAR(second[1], -1.0, 1e-15);
}

TEST(DenseLuTest, RefusesSingularAndNonFiniteMatrices) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    std::string name;
    std::vector<double> matrix;
  };
  // With infinity as first pivot the factor is 0/inf = 0 and the second pivot stays 1, so a check
  // for zero pivots alone would accept that matrix.
  const Row rows[] = {
      {"zero", {0.0, 0.0, 0.0, 0.0}},
      {"equal rows", {1.0, 2.0, 1.0, 2.0}},
      {"a multiple of a row", {1.0, 2.0, 2.0, 4.0}},
      {"NaN", {1.0, kNan, 0.0, 1.0}},
      {"infinity", {kInf, 0.0, 0.0, 1.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DenseLu lu(2);
    EXPECT_FALSE(lu.Factor(row.matrix));
  }
}

}  // namespace
}  // namespace solver
