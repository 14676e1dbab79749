#include "compute/classify_equilibrium.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace compute {
namespace {

using Kind = EquilibriumKind;
using Complex = std::complex<double>;

TEST(ClassifyEquilibriumTest, KindsOfTwoFromKnownEigenvalues) {
  struct Row {
    const char* name;
    double fx, fy, gx, gy;
    Kind kind;
    std::optional<bool> stable;
    Complex first, second;
  };
  const Row rows[] = {
      {"saddle", 1, 0, 0, -2, Kind::Saddle, false, -2, 1},
      {"saddle sheared", 1, 3, 0, -2, Kind::Saddle, false, -2, 1},
      {"pendulum saddle", 0, 1, 1, 0, Kind::Saddle, false, -1, 1},
      {"damped pendulum saddle", 0, 1, 1, -0.2, Kind::Saddle, false,
       -1.1049875621120890, 0.9049875621120890},
      {"stable node", -1, 0, 0, -3, Kind::Node, true, -3, -1},
      {"unstable node", 2, 1, 0, 3, Kind::Node, false, 2, 3},
      {"double root", -2, 1, 0, -2, Kind::Node, true, -2, -2},
      {"stable spiral", -1, 2, -2, -1, Kind::Spiral, true, {-1, -2}, {-1, 2}},
      {"unstable spiral",
       0.5,
       -1,
       1,
       0.5,
       Kind::Spiral,
       false,
       {0.5, -1},
       {0.5, 1}},
      {"center", 0, 1, -4, 0, Kind::Center, std::nullopt, {0, -2}, {0, 2}},
      {"nearly center",
       1e-13,
       1,
       -1,
       0,
       Kind::Center,
       std::nullopt,
       {5e-14, -1},
       {5e-14, 1}},
      {"zero eigenvalue", 1, 2, 2, 4, Kind::Degenerate, std::nullopt, 0, 5},
      {"all zero", 0, 0, 0, 0, Kind::Degenerate, std::nullopt, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double j[] = {row.fx, row.fy, row.gx, row.gy};
    const Equilibrium e = ClassifyEquilibrium({0.5, -0.5}, j);
    EXPECT_EQ(e.at, (std::vector<double>{0.5, -0.5}));
    EXPECT_EQ(e.kind, row.kind);
    EXPECT_EQ(e.stable, row.stable);
    EXPECT_EQ(e.unstable_dimension,
              (row.first.real() > 1e-9) + (row.second.real() > 1e-9));
    ASSERT_EQ(e.eigenvalues.size(), 2u);
    EXPECT_NEAR(e.eigenvalues[0].real(), row.first.real(), 1e-15);
    EXPECT_NEAR(e.eigenvalues[0].imag(), row.first.imag(), 1e-15);
    EXPECT_NEAR(e.eigenvalues[1].real(), row.second.real(), 1e-15);
    EXPECT_NEAR(e.eigenvalues[1].imag(), row.second.imag(), 1e-15);
    if (e.kind == Kind::Saddle) {
      // J v = λ v for both unit eigenvectors, the stable one first, to
      // extended precision (where the separatrices start beside the
      // saddle): λ = (tr ∓ √((a − d)² + 4bc)) / 2 in long double.
      const long double trace = static_cast<long double>(row.fx) + row.gy;
      const long double root = std::sqrt(
          (static_cast<long double>(row.fx) - row.gy) * (row.fx - row.gy) +
          4.0L * row.fy * row.gx);
      const long double eps = 8 * std::numeric_limits<long double>::epsilon();
      for (int k = 0; k < 2; ++k) {
        const model::Point v = e.eigenvectors[k];
        const long double l = (trace + (k == 0 ? -root : root)) / 2.0L;
        EXPECT_NEAR(std::hypot(v.x, v.y), 1.0L, eps);
        EXPECT_NEAR(row.fx * v.x + row.fy * v.y, l * v.x, 3 * eps);
        EXPECT_NEAR(row.gx * v.x + row.gy * v.y, l * v.y, 3 * eps);
      }
    } else {
      EXPECT_EQ(e.eigenvectors[0], (model::Point{}));
      EXPECT_EQ(e.eigenvectors[1], (model::Point{}));
    }
  }
}

TEST(ClassifyEquilibriumTest, DoubleRootsSplitByRoundingAreNodes) {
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
    const Equilibrium e = ClassifyEquilibrium({0.0, 0.0}, jacobian);
    EXPECT_EQ(e.kind, Kind::Node);
    EXPECT_EQ(e.stable, true);
    for (const Complex& l : e.eigenvalues) {
      EXPECT_NEAR(l.real(), -2.0, 1e-7);
      EXPECT_EQ(l.imag(), 0.0);
    }
  }
}

TEST(ClassifyEquilibriumTest, KindsInHigherDimensions) {
  struct Row {
    const char* name;
    std::vector<double> jacobian;  // row-major, n × n
    Kind kind;
    std::optional<bool> stable;
    int unstable_dimension;
    std::vector<Complex> eigenvalues;
  };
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
    const int n = static_cast<int>(row.eigenvalues.size());
    const Equilibrium e =
        ClassifyEquilibrium(std::vector<double>(n, 0.0), row.jacobian);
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

TEST(ClassifyEquilibriumTest, AJacobianThatIsNotFiniteIsDegenerate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {nan, inf}) {
    SCOPED_TRACE(bad);
    const double jacobian[] = {1, bad, 0, -1};
    const Equilibrium e = ClassifyEquilibrium({1.0, 2.0}, jacobian);
    EXPECT_EQ(e.kind, Kind::Degenerate);
    EXPECT_EQ(e.stable, std::nullopt);
    EXPECT_TRUE(e.eigenvalues.empty());
    EXPECT_EQ(e.at, (std::vector<double>{1.0, 2.0}));
  }
}

}  // namespace
}  // namespace compute
