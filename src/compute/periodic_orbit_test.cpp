#include "compute/periodic_orbit.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "compute/system_field.h"
#include "compute/variational_systems_for_test.h"
#include "real/real6.h"

namespace compute {
namespace {

constexpr double kPi = std::numbers::pi;

CycleSettings SettingsOf(const model::OdeProblem& problem) {
  CycleSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  return settings;
}

std::optional<Cycle> FindFrom(const model::OdeProblem& problem) {
  const CompiledSystem compiled = testing::Compiled(problem);
  SystemField field(compiled);
  return FindCycle(field, problem.start, problem.t1 - problem.t0,
                   SettingsOf(problem));
}

TEST(PeriodicOrbitTest, VanDerPolsCycle) {
  // Known: T = 6.663286859323130 and x = 2.008619860874843 where y = 0
  // going down. From (2, 0) the phase plane is y = 0, so the cycle's
  // state is that crossing.
  const std::optional<Cycle> cycle = FindFrom(testing::VanDerPol());
  ASSERT_TRUE(cycle);
  EXPECT_NEAR(cycle->period, 6.663286859323130, 1e-9);
  EXPECT_NEAR(cycle->state[0], 2.008619860874843, 1e-8);
  EXPECT_NEAR(cycle->state[1], 0.0, 1e-12);
  ASSERT_EQ(cycle->multipliers.size(), 2u);
  EXPECT_EQ(cycle->trivial, 0);
  EXPECT_NEAR(cycle->multipliers[0].real(), 1.0, 1e-6);
  EXPECT_NEAR(cycle->multipliers[0].imag(), 0.0, 1e-6);
  EXPECT_LT(std::abs(cycle->multipliers[1]), 1e-2);
  EXPECT_EQ(cycle->stable, std::optional<bool>(true));
  // x swings between ±x_max (the cycle is symmetric).
  EXPECT_NEAR(cycle->maximum[0], 2.008619860874843, 1e-6);
  EXPECT_NEAR(cycle->minimum[0], -2.008619860874843, 1e-6);
}

TEST(PeriodicOrbitTest, ReversedVanDerPolsCycleRepels) {
  const std::optional<Cycle> cycle = FindFrom(testing::VanDerPol(true));
  ASSERT_TRUE(cycle);
  EXPECT_NEAR(cycle->period, 6.663286859323130, 1e-9);
  EXPECT_NEAR(cycle->state[0], 2.008619860874843, 1e-8);
  EXPECT_NEAR(std::abs(cycle->multipliers[cycle->trivial] - 1.0), 0.0, 1e-6);
  EXPECT_GT(std::abs(cycle->multipliers[0]), 100.0);
  EXPECT_EQ(cycle->stable, std::optional<bool>(false));
  // The two multipliers' product is exp(∫ trace J): the same cycle run
  // backwards inverts the stable one.
  const std::optional<Cycle> forward = FindFrom(testing::VanDerPol());
  ASSERT_TRUE(forward);
  EXPECT_NEAR(
      std::abs(cycle->multipliers[0]) * std::abs(forward->multipliers[1]), 1.0,
      1e-4);
}

// Every orbit of a center is a cycle whose second multiplier is 1 too:
// neither stable nor unstable, at the default and at a coarse tolerance
// (the double root 1 comes out as 1 ± 3e-5i).
TEST(PeriodicOrbitTest, ACentersCycleIsNeutral) {
  struct Row {
    const char* name;
    model::OdeProblem problem;
  };
  const Row rows[] = {
      {"harmonic", testing::Problem({"-y", "x"}, {1.0, 0.0}, 20.0)},
      {"pendulum, dopri5 at 1e-9",
       testing::Problem({"y", "-sin(x)"}, {1.0, 0.0}, 20.0,
                        model::Method::Dopri5, 1e-9)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<Cycle> cycle = FindFrom(row.problem);
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->stable, std::nullopt);
  }
}

TEST(PeriodicOrbitTest, NoCycleOfADampedOscillator) {
  EXPECT_FALSE(FindFrom(testing::Problem({"y", "-x-0.2*y"}, {1.0, 0.0}, 50.0,
                                         model::Method::Dopri5, 1e-9)));
  // Nor of a system that comes to rest, or whose trajectory never returns.
  EXPECT_FALSE(FindFrom(testing::Problem({"-x", "-2*y"}, {1.0, 1.0}, 50.0)));
  EXPECT_FALSE(FindFrom(testing::Problem({"1", "0"}, {1.0, 1.0}, 50.0)));
  EXPECT_FALSE(FindFrom(testing::Problem({"0", "0"}, {1.0, 1.0}, 50.0)));
}

// The Hopf normal form x' = a x − ω y − x r², y' = ω x + a y − y r² with a
// decaying third variable z' = −c z: the circle r = √a with period 2π/ω,
// multipliers 1, exp(−2a·2π/ω) and exp(−c·2π/ω).
model::OdeProblem HopfNormalForm() {
  model::OdeProblem problem =
      testing::Problem({"a*x-w*y-x*(x*x+y*y)", "w*x+a*y-y*(x*x+y*y)", "-c*z"},
                       {0.3, 0.1, 0.2}, 50.0, model::Method::Dop853, 1e-11);
  problem.parameters = {{"a", real::StoreReal6(1.0L)},
                        {"w", real::StoreReal6(1.0L)},
                        {"c", real::StoreReal6(1.0L)}};
  return problem;
}

struct HopfRow {
  double a;
  double w;
  double c;
};

TEST(PeriodicOrbitTest, ShootsAtTheParameterValuesItIsGiven) {
  const model::OdeProblem problem = HopfNormalForm();
  CompiledSystem compiled = testing::Compiled(problem);
  ASSERT_EQ(compiled.parameters.size(), 3u);
  for (const HopfRow& row : {HopfRow{1.0, 1.0, 1.0}, HopfRow{0.25, 2.0, 0.5},
                             HopfRow{0.04, 1.5, 3.0}}) {
    SCOPED_TRACE(row.a);
    compiled.parameters = {row.a, row.w, row.c};
    SystemField field(compiled);
    // A guess off the circle and off the period.
    const double r = std::sqrt(row.a);
    const CycleGuess guess{{1.1 * r, 0.05, 0.01}, 2 * kPi / row.w * 1.05};
    const std::optional<Cycle> cycle =
        ShootCycle(field, guess, SettingsOf(problem));
    ASSERT_TRUE(cycle);
    const double period = 2 * kPi / row.w;
    EXPECT_NEAR(cycle->period, period, 1e-8);
    EXPECT_NEAR(std::hypot(cycle->state[0], cycle->state[1]), r, 1e-8);
    EXPECT_NEAR(cycle->state[2], 0.0, 1e-9);
    std::vector<double> expected = {1.0, std::exp(-2 * row.a * period),
                                    std::exp(-row.c * period)};
    std::sort(expected.begin(), expected.end(), std::greater<>());
    ASSERT_EQ(cycle->multipliers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(cycle->multipliers[i].real(), expected[i],
                  1e-6 * std::max(1.0, expected[i]));
      EXPECT_NEAR(cycle->multipliers[i].imag(), 0.0, 1e-6);
    }
    EXPECT_EQ(cycle->stable, std::optional<bool>(true));
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(cycle->minimum[i], -r, 1e-6);
      EXPECT_NEAR(cycle->maximum[i], r, 1e-6);
    }
    EXPECT_LT(cycle->iterations, 10);
  }
}

TEST(PeriodicOrbitTest, GuessesThePeriodFromTheFirstReturn) {
  const model::OdeProblem problem = HopfNormalForm();
  const CompiledSystem compiled = testing::Compiled(problem);
  SystemField field(compiled);
  const std::vector<double> on_circle = {0.0, 1.0, 0.0};
  const std::optional<CycleGuess> guess =
      GuessCycle(field, on_circle, 20.0, SettingsOf(problem));
  ASSERT_TRUE(guess);
  EXPECT_NEAR(guess->period, 2 * kPi, 1e-9);
  // A horizon shorter than one turn sees no return.
  EXPECT_FALSE(GuessCycle(field, on_circle, 6.0, SettingsOf(problem)));
}

}  // namespace
}  // namespace compute
