#include "compute/equilibria_nd.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compute/lorenz_for_test.h"
#include "real/arithmetic_fault.h"

namespace compute {
namespace {

using Kind = EquilibriumKind;
using Complex = std::complex<double>;

TEST(FindEquilibriaNdTest, LorenzHasThreeSaddles) {
  const double c = std::sqrt(72.0);
  // Eigenvalues of the Jacobians: at the origin (−11 ± √1201)/2 and −8/3;
  // at (±√72, ±√72, 27) the roots of λ³ + 41/3 λ² + 304/3 λ + 1440 (numpy).
  const std::vector<Complex> at_c = {{-13.854577914596042, 0.0},
                                     {0.093955623964686, -10.194505220927852},
                                     {0.093955623964686, 10.194505220927852}};
  const std::vector<Complex> at_origin = {
      {(-11.0 - std::sqrt(1201.0)) / 2.0, 0.0},
      {-8.0 / 3.0, 0.0},
      {(-11.0 + std::sqrt(1201.0)) / 2.0, 0.0}};
  struct Row {
    std::vector<double> at;
    int unstable_dimension;
    std::vector<Complex> eigenvalues;
  };
  const Row rows[] = {
      {{-c, -c, 27.0}, 2, at_c},
      {{0.0, 0.0, 0.0}, 1, at_origin},
      {{c, c, 27.0}, 2, at_c},
  };
  const SearchBox box{{-25.0, -30.0, -5.0}, {25.0, 30.0, 55.0}};
  const std::vector<Equilibrium> found = FindEquilibriaNd(testing::Lorenz, box);
  ASSERT_EQ(found.size(), std::size(rows));
  for (std::size_t k = 0; k < found.size(); ++k) {
    SCOPED_TRACE(k);
    const Row& row = rows[k];
    const Equilibrium& e = found[k];
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(e.at[i], row.at[i], 4e-15 * 27.0) << i;
    }
    EXPECT_EQ(e.kind, Kind::Saddle);
    EXPECT_EQ(e.stable, false);
    EXPECT_EQ(e.unstable_dimension, row.unstable_dimension);
    ASSERT_EQ(e.eigenvalues.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(e.eigenvalues[i].real(), row.eigenvalues[i].real(), 1e-9);
      EXPECT_NEAR(e.eigenvalues[i].imag(), row.eigenvalues[i].imag(), 1e-9);
    }
  }
  // The values as usually published, to their four decimals.
  EXPECT_NEAR(found[2].eigenvalues[0].real(), -13.8546, 1e-4);
  EXPECT_NEAR(found[2].eigenvalues[2].real(), 0.0940, 1e-4);
  EXPECT_NEAR(found[2].eigenvalues[2].imag(), 10.1945, 1e-4);
}

// f(x) = A (x − c) with A = P D P⁻¹, D = [[−1, 2, 0], [−2, −1, 0],
// [0, 0, −3]], P = [[1, 1, 0], [0, 1, 1], [1, 0, 1]]: a stable spiral-node
// with eigenvalues −3 and −1 ± 2i at c.
void SpiralNode(std::span<const double> x,
                std::span<double> f,
                std::span<double> j) {
  constexpr double kA[3][3] = {
      {-1.0, 2.0, -2.0}, {0.0, -1.0, -2.0}, {2.0, 0.0, -3.0}};
  constexpr double kC[3] = {0.3, -0.7, 1.1};
  for (int r = 0; r < 3; ++r) {
    // The sum needs an explicit zero: the search passes in a freshly sized Eigen vector whose
    // entries are not initialised.
    f[r] = 0.0;
    for (int k = 0; k < 3; ++k) {
      f[r] += kA[r][k] * (x[k] - kC[k]);
      // Row-major layout: entry r * 3 + k is the derivative of f[r] by x[k]. For a linear field
      // this is A itself, whatever x is.
      j[r * 3 + k] = kA[r][k];
    }
  }
}

TEST(FindEquilibriaNdTest, LinearSpiralNodeInThreeVariables) {
  const SearchBox box{{-2.0, -2.0, -2.0}, {2.0, 2.0, 2.0}};
  const std::vector<Equilibrium> found = FindEquilibriaNd(SpiralNode, box);
  ASSERT_EQ(found.size(), 1u);
  const Equilibrium& e = found[0];
  EXPECT_NEAR(e.at[0], 0.3, 1e-15);
  EXPECT_NEAR(e.at[1], -0.7, 1e-15);
  EXPECT_NEAR(e.at[2], 1.1, 1e-15);
  EXPECT_EQ(e.kind, Kind::Spiral);
  EXPECT_EQ(e.stable, true);
  EXPECT_EQ(e.unstable_dimension, 0);
  const Complex expected[] = {{-3.0, 0.0}, {-1.0, -2.0}, {-1.0, 2.0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(e.eigenvalues[i].real(), expected[i].real(), 1e-13);
    EXPECT_NEAR(e.eigenvalues[i].imag(), expected[i].imag(), 1e-13);
  }
}

// A field of one variable from f and f'.
FieldWithJacobian OneVariable(double (*f)(double), double (*df)(double)) {
  // Both function pointers are captured by value, so the returned callable stays usable after this
  // function has ended.
  return [f, df](std::span<const double> x, std::span<double> value,
                 std::span<double> jacobian) {
    value[0] = f(x[0]);
    jacobian[0] = df(x[0]);
  };
}

// ln x, which faults where x <= 0.
double Log(double x) {
  // std::log alone would give −inf at 0 and NaN below it, which the search rejects by its
  // finiteness check. Raising a fault takes the other route, the exception that Evaluate turns
  // into an empty result.
  if (x <= 0.0) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
  return std::log(x);
}

TEST(FindEquilibriaNdTest, RootsOfOneVariable) {
  struct Row {
    const char* name;
    double (*f)(double);
    double (*df)(double);
    double min, max;
    std::vector<double> roots;
  };
  const double pi = std::numbers::pi;
  const Row rows[] = {
      {"tanh(x) - 0.5",
       [](double x) { return std::tanh(x) - 0.5; },
       [](double x) { return 1.0 - std::tanh(x) * std::tanh(x); },
       -3.0,
       3.0,
       {std::atanh(0.5)}},
      {"x^3 - 2",
       [](double x) { return x * x * x - 2.0; },
       [](double x) { return 3.0 * x * x; },
       -3.0,
       3.0,
       {std::cbrt(2.0)}},
      // Newton's full steps from x > e land where ln faults.
      {"ln x, undefined on half the box",
       Log,
       [](double x) { return 1.0 / x; },
       -5.0,
       5.0,
       {1.0}},
      // Full Newton steps diverge unless |x − 0.3| < 0.0014; no start is
      // that close.
      {"atan(1000 (x - 0.3))",
       [](double x) { return std::atan(1000.0 * (x - 0.3)); },
       [](double x) {
         const double u = 1000.0 * (x - 0.3);
         return 1000.0 / (1.0 + u * u);
       },
       -10.0,
       10.0,
       {0.3}},
      {"sin x, each root once",
       [](double x) { return std::sin(x); },
       [](double x) { return std::cos(x); },
       -10.0,
       10.0,
       {-3 * pi, -2 * pi, -pi, 0.0, pi, 2 * pi, 3 * pi}},
      {"a root on the box's edge",
       [](double x) { return x - 3.0; },
       [](double) { return 1.0; },
       -3.0,
       3.0,
       {3.0}},
      {"a root outside the box",
       [](double x) { return x - 5.0; },
       [](double) { return 1.0; },
       -3.0,
       3.0,
       {}},
      {"no root",
       [](double x) { return x * x + 1.0; },
       [](double x) { return 2.0 * x; },
       -3.0,
       3.0,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Equilibrium> found =
        FindEquilibriaNd(OneVariable(row.f, row.df), {{row.min}, {row.max}});
    ASSERT_EQ(found.size(), row.roots.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_NEAR(found[k].at[0], row.roots[k], 1e-12);
      EXPECT_EQ(std::fabs(found[k].eigenvalues[0].real()),
                std::fabs(row.df(found[k].at[0])));
    }
  }
}

TEST(FindEquilibriaNdTest, OneVariableRootsAreUnstableOrStableNodes) {
  const std::vector<Equilibrium> found = FindEquilibriaNd(
      OneVariable([](double x) { return std::tanh(x) - 0.5; },
                  [](double x) { return 1.0 - std::tanh(x) * std::tanh(x); }),
      {{-3.0}, {3.0}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, Kind::Node);
  EXPECT_EQ(found[0].stable, false);
  EXPECT_EQ(found[0].unstable_dimension, 1);
  EXPECT_NEAR(found[0].eigenvalues[0].real(), 0.75, 1e-15);
}

TEST(FindEquilibriaNdTest, StartsWhereTheFieldFaultsFindNothing) {
  // f = (ln x − y/2, y + 1): undefined for x <= 0, the left half of the
  // box; one root at (e^(−1/2), −1), an unstable node (eigenvalues e^(1/2)
  // and 1).
  const FieldWithJacobian field = [](std::span<const double> x,
                                     std::span<double> f, std::span<double> j) {
    f[0] = Log(x[0]) - 0.5 * x[1];
    f[1] = x[1] + 1.0;
    j[0] = 1.0 / x[0];
    j[1] = -0.5;
    j[2] = 0.0;
    j[3] = 1.0;
  };
  const std::vector<Equilibrium> found =
      FindEquilibriaNd(field, {{-3.0, -3.0}, {3.0, 3.0}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].at[0], std::exp(-0.5), 1e-15);
  EXPECT_EQ(found[0].at[1], -1.0);
  EXPECT_EQ(found[0].kind, Kind::Node);
  EXPECT_EQ(found[0].stable, false);
  EXPECT_EQ(found[0].unstable_dimension, 2);
}

TEST(FindEquilibriaNdTest, EveryRootOfAGridOnce) {
  // sin x = sin y = 0 at (kπ, lπ): 9 roots in (−4, 4)², of every kind of
  // saddle and node.
  const FieldWithJacobian field = [](std::span<const double> x,
                                     std::span<double> f, std::span<double> j) {
    f[0] = std::sin(x[0]);
    f[1] = std::sin(x[1]);
    j[0] = std::cos(x[0]);
    j[1] = 0.0;
    j[2] = 0.0;
    j[3] = std::cos(x[1]);
  };
  const std::vector<Equilibrium> found =
      FindEquilibriaNd(field, {{-4.0, -4.0}, {4.0, 4.0}});
  ASSERT_EQ(found.size(), 9u);
  const double pi = std::numbers::pi;
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const int a = k / 3 - 1;
    const int b = k % 3 - 1;
    EXPECT_NEAR(found[k].at[0], a * pi, 1e-15);
    EXPECT_NEAR(found[k].at[1], b * pi, 1e-15);
    // cos is −1 at ±π, 1 at 0.
    EXPECT_EQ(found[k].unstable_dimension, (a == 0) + (b == 0));
    EXPECT_EQ(found[k].kind, (a == 0) == (b == 0) ? Kind::Node : Kind::Saddle);
  }
}

TEST(FindEquilibriaNdTest, TenCoupledVariables) {
  // f_i = x_i + tanh(x_{i+1})/2 − i/10 (cyclic): x = i/10 − tanh(x_{i+1})/2
  // contracts by 1/2, so there is exactly one root; f vanishes there.
  constexpr int kN = 10;
  const FieldWithJacobian field = [](std::span<const double> x,
                                     std::span<double> f, std::span<double> j) {
    std::fill(j.begin(), j.end(), 0.0);
    for (int i = 0; i < kN; ++i) {
      const int next = (i + 1) % kN;
      const double t = std::tanh(x[next]);
      f[i] = x[i] + t / 2.0 - i / 10.0;
      j[i * kN + i] = 1.0;
      j[i * kN + next] = (1.0 - t * t) / 2.0;
    }
  };
  const SearchBox box{std::vector<double>(kN, -2.0),
                      std::vector<double>(kN, 2.0)};
  const std::vector<Equilibrium> found = FindEquilibriaNd(field, box);
  ASSERT_EQ(found.size(), 1u);
  std::vector<double> f(kN);
  std::vector<double> j(kN * kN);
  field(found[0].at, f, j);
  for (int i = 0; i < kN; ++i) {
    EXPECT_NEAR(f[i], 0.0, 4e-16) << i;
  }
  EXPECT_EQ(found[0].eigenvalues.size(), static_cast<std::size_t>(kN));
  EXPECT_EQ(found[0].unstable_dimension, kN);
}

}  // namespace
}  // namespace compute
