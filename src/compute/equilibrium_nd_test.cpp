/*
 * Checks ClassifyEquilibriumNd from four sides: against the two-variable ClassifyEquilibrium, on
 * double roots that rounding splits, on hand-worked matrices of one to four variables, and on
 * entries that are not finite. The first three tests are tables whose rows pass through one loop,
 * with the row's name put on the trace so that a failure tells which matrix it came from.
 * Eigenvalues are compared index by index, so expected lists must follow the classifier's order:
 * rising real part, then rising imaginary part.
 */
#include "compute/equilibrium_nd.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compute/equilibria.h"

namespace compute {
namespace {

using Kind = EquilibriumKind;
using Complex = std::complex<double>;

TEST(ClassifyEquilibriumNdTest, AgreesWithThePlaneClassificationForTwo) {
  struct Row {
    const char* name;
    double fx, fy, gx, gy;
  };
  const Row rows[] = {
      {"saddle", 1, 0, 0, -2},
      {"saddle sheared", 1, 3, 0, -2},
      {"stable node", -1, 0, 0, -3},
      {"unstable node", 2, 1, 0, 3},
      {"double root", -2, 1, 0, -2},
      {"stable spiral", -1, 2, -2, -1},
      {"unstable spiral", 0.5, -1, 1, 0.5},
      {"slow spiral", -0.01, 1, -1, -0.01},
      {"center", 0, 1, -4, 0},
      {"nearly center", 1e-13, 1, -1, 0},
      {"zero eigenvalue", 1, 2, 2, 4},
      {"all zero", 0, 0, 0, 0},
      {"pendulum saddle", 0, 1, 1, -0.2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Equilibrium plane =
        ClassifyEquilibrium({0, 0}, Jacobian{row.fx, row.fy, row.gx, row.gy});
    const double jacobian[] = {row.fx, row.fy, row.gx, row.gy};
    const EquilibriumNd e = ClassifyEquilibriumNd({0.0, 0.0}, jacobian);
    EXPECT_EQ(e.kind, plane.kind);
    EXPECT_EQ(e.stable, plane.stable);
    // ASSERT, not EXPECT: a wrong size must end the test before the loop indexes two entries.
    ASSERT_EQ(e.eigenvalues.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(e.eigenvalues[k].real(),
                  static_cast<double>(plane.eigenvalues[k].real()), 1e-8);
      EXPECT_NEAR(e.eigenvalues[k].imag(),
                  static_cast<double>(plane.eigenvalues[k].imag()), 1e-8);
    }
  }
}

TEST(ClassifyEquilibriumNdTest, DoubleRootsSplitByRoundingAreNodes) {
  // Trace −4 and determinant 4 written in decimals: the double root −2
  // comes out of binary64 as −2 ± 7e-9 i, and of a rotated Jordan block
  // with a split of up to some 1e-8 of its size.
  struct Row {
    const char* name;
    double fx, fy, gx, gy;
  };
  const Row rows[] = {
      {"decimals", -2.3, 0.9, -0.1, -1.7},
      {"decimals, other sign", -1.7, 0.3, -0.3, -2.3},
      {"rotated", -2.786516853932584, 1.1235955056179774, -0.55056179775280878,
       -1.213483146067416},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double jacobian[] = {row.fx, row.fy, row.gx, row.gy};
    const EquilibriumNd e = ClassifyEquilibriumNd({0.0, 0.0}, jacobian);
    EXPECT_EQ(e.kind, Kind::Node);
    EXPECT_EQ(e.stable, true);
    for (const Complex& l : e.eigenvalues) {
      EXPECT_NEAR(l.real(), -2.0, 1e-7);
      // Exact equality holds because the classifier sets an imaginary part within 1e-7 of the
      // largest entry to 0; the real parts keep their rounding error and need a tolerance.
      EXPECT_EQ(l.imag(), 0.0);
    }
  }
}

TEST(ClassifyEquilibriumNdTest, KindsInHigherDimensions) {
  struct Row {
    const char* name;
    std::vector<double> jacobian;  // row-major, n × n
    Kind kind;
    // Empty for Center and Degenerate, since the classifier returns before it decides stability.
    std::optional<bool> stable;
    // Counted before those early returns, so a degenerate row can still expect 1.
    int unstable_dimension;
    std::vector<Complex> eigenvalues;
  };
  // Matrices are diagonal or built of blocks [a b; −b a] with eigenvalues a ± bi, so the expected
  // values can be read off the entries. The saddle-focus has real parts 0.5, 0.5 and −1: signs are
  // tested before complex pairs, hence Saddle and not Spiral.
  const Row rows[] = {
      {"1-D stable", {-0.5}, Kind::Node, true, 0, {-0.5}},
      {"1-D unstable", {3}, Kind::Node, false, 1, {3}},
      {"1-D zero", {0}, Kind::Degenerate, std::nullopt, 0, {0}},
      {"saddle of unstable dimension 2",
       {1, 0, 0, 0, 2, 0, 0, 0, -3},
       Kind::Saddle,
       false,
       2,
       {-3, 1, 2}},
      {"stable spiral-node",
       {-1, 2, 0, -2, -1, 0, 0, 0, -3},
       Kind::Spiral,
       true,
       0,
       {{-3, 0}, {-1, -2}, {-1, 2}}},
      {"saddle-focus",
       {0.5, -4, 0, 4, 0.5, 0, 0, 0, -1},
       Kind::Saddle,
       false,
       2,
       {{-1, 0}, {0.5, -4}, {0.5, 4}}},
      {"center with a stable direction",
       {0, 1, 0, -1, 0, 0, 0, 0, -1},
       Kind::Center,
       std::nullopt,
       0,
       {{-1, 0}, {0, -1}, {0, 1}}},
      {"zero eigenvalue in 3-D",
       {1, 0, 0, 0, 0, 0, 0, 0, -1},
       Kind::Degenerate,
       std::nullopt,
       1,
       {-1, 0, 1}},
      {"two spirals, one sign",
       {1, 1, 0, 0, -1, 1, 0, 0, 0, 0, 2, 3, 0, 0, -3, 2},
       Kind::Spiral,
       false,
       4,
       {{1, -1}, {1, 1}, {2, -3}, {2, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The expected eigenvalues give n, so each row must list all of them, repeats included, and n²
    // matrix entries.
    const int n = static_cast<int>(row.eigenvalues.size());
    const EquilibriumNd e =
        ClassifyEquilibriumNd(std::vector<double>(n, 0.0), row.jacobian);
    EXPECT_EQ(e.kind, row.kind);
    EXPECT_EQ(e.stable, row.stable);
    EXPECT_EQ(e.unstable_dimension, row.unstable_dimension);
    ASSERT_EQ(e.eigenvalues.size(), row.eigenvalues.size());
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(e.eigenvalues[k].real(), row.eigenvalues[k].real(), 1e-14);
      EXPECT_NEAR(e.eigenvalues[k].imag(), row.eigenvalues[k].imag(), 1e-14);
    }
  }
}

TEST(ClassifyEquilibriumNdTest, AJacobianThatIsNotFiniteIsDegenerate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Both are needed: NaN slips through the running maximum unnoticed, while infinity would make
  // the scale infinite.
  for (const double bad : {nan, inf}) {
    SCOPED_TRACE(bad);
    const double jacobian[] = {1, bad, 0, -1};
    const EquilibriumNd e = ClassifyEquilibriumNd({1.0, 2.0}, jacobian);
    EXPECT_EQ(e.kind, Kind::Degenerate);
    EXPECT_EQ(e.stable, std::nullopt);
    EXPECT_TRUE(e.eigenvalues.empty());
    // The point is stored before the entries are checked, so it survives the early return.
    EXPECT_EQ(e.at, (std::vector<double>{1.0, 2.0}));
  }
}

}  // namespace
}  // namespace compute
