#include "compute/lyapunov.h"

#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "compute/system_field.h"
#include "compute/variational_systems_for_test.h"

namespace compute {
namespace {

std::vector<double> ExponentsOf(const model::OdeProblem& problem) {
  const CompiledSystem compiled = testing::Compiled(problem);
  SystemField field(compiled);
  const ProgressCallback none;
  ProgressReporter progress(none, 1);
  LyapunovSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  const std::optional<std::vector<double>> exponents = LyapunovExponents(
      field, problem.t0, problem.t1, problem.start, settings, progress);
  EXPECT_TRUE(exponents);
  return exponents.value_or(std::vector<double>(problem.start.size()));
}

TEST(LyapunovTest, LorenzSpectrum) {
  // Known: 0.9056, 0, −14.5723; the sum is the trace −(σ + 1 + β).
  const std::vector<double> l =
      ExponentsOf(testing::LorenzProblem(1000.0, 1e-9));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NEAR(l[0], 0.906, 0.03);
  EXPECT_NEAR(l[1], 0.0, 0.03);
  EXPECT_NEAR(l[2], -14.572, 0.05);
  EXPECT_NEAR(l[0] + l[1] + l[2], -(10.0 + 1.0 + 8.0 / 3.0), 1e-3);
}

TEST(LyapunovTest, VanDerPolsCycleHasAZeroExponent) {
  const std::vector<double> l =
      ExponentsOf(testing::VanDerPol(false, 1000.0, 1e-9));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NEAR(l[0], 0.0, 0.01);
  EXPECT_LT(l[1], -0.1);
}

TEST(LyapunovTest, LinearSystemGivesItsEigenvalues) {
  // x' = −x, y' = −3y + x: eigenvalues −1 and −3 over any time.
  const std::vector<double> l = ExponentsOf(testing::Problem(
      {"-x", "x-3*y"}, {1.0, 1.0}, 50.0, model::Method::Dopri5, 1e-9));
  EXPECT_NEAR(l[0], -1.0, 1e-3);
  EXPECT_NEAR(l[1], -3.0, 1e-3);
}

}  // namespace
}  // namespace compute
