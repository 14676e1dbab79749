#include "compute/system_cycles.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "compute/solve_system.h"
#include "compute/variational_systems_for_test.h"

namespace compute {
namespace {

constexpr double kVanDerPolPeriod = 6.663286859323130;

Solved SolvedOf(const model::OdeProblem& problem, const SolveOptions& options) {
  Result result = Solve(problem, options);
  EXPECT_TRUE(result.ok());
  return result.ok() ? std::move(*result.solved()) : Solved{};
}

SolveOptions CyclesAndExponents() {
  SolveOptions options;
  options.cycles = true;
  options.lyapunov = true;
  return options;
}

TEST(SystemCyclesTest, SolveFindsVanDerPolsCycleAndDrawsOnePeriod) {
  SolveOptions options = CyclesAndExponents();
  options.sample = 0.5;
  // From the origin (an equilibrium) no search starts; the trajectory's
  // end lies near the cycle.
  model::OdeProblem problem = testing::VanDerPol(false, 60.0, 1e-10);
  problem.start = {0.1, 0.0};
  const Solved solved = SolvedOf(problem, options);
  ASSERT_TRUE(solved.cycles);
  ASSERT_EQ(solved.cycles->size(), 1u);
  const ShownCycle& shown = solved.cycles->front();
  EXPECT_NEAR(shown.cycle.period, kVanDerPolPeriod, 1e-7);
  EXPECT_EQ(shown.cycle.stable, std::optional<bool>(true));
  // The curve closes: one period from the cycle's state back to it.
  ASSERT_GE(shown.curve.points.size(), 20u);
  EXPECT_NEAR(shown.curve.points.back().t - shown.curve.points.front().t,
              shown.cycle.period, 1e-12);
  EXPECT_NEAR(static_cast<double>(shown.curve.points.back().x),
              shown.cycle.state[0], 1e-6);
  // Samples every 0.5 over one period: 0, 0.5, … 6.5.
  ASSERT_EQ(shown.samples.size(), 14u);
  EXPECT_EQ(shown.samples.front().state, shown.cycle.state);
  ASSERT_TRUE(solved.lyapunov);
  ASSERT_EQ(solved.lyapunov->size(), 2u);
  EXPECT_NEAR((*solved.lyapunov)[0], 0.0, 0.05);
}

TEST(SystemCyclesTest, NoneForADampedOscillatorOrASystemInT) {
  const Solved damped =
      SolvedOf(testing::Problem({"y", "-x-0.2*y"}, {1.0, 0.0}, 50.0),
               CyclesAndExponents());
  ASSERT_TRUE(damped.cycles);
  EXPECT_TRUE(damped.cycles->empty());
  ASSERT_TRUE(damped.lyapunov);
  EXPECT_NEAR((*damped.lyapunov)[0], -0.1, 1e-2);
  // A forced oscillator is periodic in t, not a cycle of the phase space.
  const Solved forced =
      SolvedOf(testing::Problem({"y", "-x+cos(t)*0"}, {1.0, 0.0}, 50.0),
               CyclesAndExponents());
  ASSERT_TRUE(forced.cycles);
  EXPECT_TRUE(forced.cycles->empty());
  // Without the options neither is computed.
  const Solved plain =
      SolvedOf(testing::Problem({"y", "-x"}, {1.0, 0.0}, 10.0), {});
  EXPECT_FALSE(plain.cycles);
  EXPECT_FALSE(plain.lyapunov);
}

TEST(SystemCyclesTest, TheKeyAddsACycleOnceAndKeepsTheOthers) {
  const model::OdeProblem problem = testing::VanDerPol(false, 30.0, 1e-10);
  Solved solved = SolvedOf(problem, {});
  EXPECT_EQ(AddCycleThrough(problem, std::vector<double>{1.0, 1.0}, {}, solved),
            CycleSearch::Found);
  EXPECT_EQ(
      AddCycleThrough(problem, std::vector<double>{-2.5, 0.5}, {}, solved),
      CycleSearch::Found);
  ASSERT_TRUE(solved.cycles);
  ASSERT_EQ(solved.cycles->size(), 1u);
  EXPECT_NEAR(solved.cycles->front().cycle.period, kVanDerPolPeriod, 1e-7);
  // The equilibrium has no cycle: nothing changes.
  EXPECT_EQ(AddCycleThrough(problem, std::vector<double>{0.0, 0.0}, {}, solved),
            CycleSearch::None);
  EXPECT_EQ(solved.cycles->size(), 1u);
  // A cancel leaves the picture as it was (from inside the cycle the
  // search runs more than the reporter's 256 steps).
  const ProgressCallback stop = [](const model::Progress&) { return false; };
  EXPECT_EQ(
      AddCycleThrough(problem, std::vector<double>{0.1, 0.1}, stop, solved),
      CycleSearch::Cancelled);
  EXPECT_EQ(solved.cycles->size(), 1u);
  // The reversed system's cycle repels: found backward from inside.
  const model::OdeProblem reversed = testing::VanDerPol(true, 30.0, 1e-10);
  Solved other = SolvedOf(reversed, {});
  EXPECT_EQ(AddCycleThrough(reversed, std::vector<double>{0.5, 0.0}, {}, other),
            CycleSearch::Found);
  ASSERT_TRUE(other.cycles);
  EXPECT_EQ(other.cycles->front().cycle.stable, std::optional<bool>(false));
}

}  // namespace
}  // namespace compute
