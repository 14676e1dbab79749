#include "solver/integrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "solver/integration_loop.h"
#include "solver/range_pass.h"

namespace solver {
namespace {

using real::RoundToReal6;

IntegrationInput Input(long double x_min,
                       long double x_max,
                       long double y_start,
                       long double accuracy) {
  return {RoundToReal6(x_min), RoundToReal6(x_max), RoundToReal6(y_start),
          RoundToReal6(accuracy)};
}

// cos(x)·y as the formula evaluator computes it: each operation rounded.
long double CosTimesY(long double x, long double y) {
  return RoundToReal6(RoundToReal6(std::cos(x)) * y);
}

long double Zero(long double, long double) {
  return 0.0L;
}

// Runs the range pass step by step and counts the accepted steps.
template <typename F>
int CountSteps(F&& f, const IntegrationInput& input, SolverState& state) {
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = StartStep(input);
  int steps = 0;
  do {
    NextPoint(f, input, state, h);
    ++steps;
  } while (state.x < input.x_max);
  return steps;
}

std::optional<real::Fault> FaultOf(auto&& run) {
  try {
    run();
  } catch (const real::ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

TEST(ControlStepTest, ShrinksGrowsAndAcceptsAtTheExactThresholds) {
  const IntegrationInput input = Input(0, 1, 0, 1e-9L);
  const long double h = RoundToReal6(0.01L);
  const long double bound = RoundToReal6(1.0L / 1000000.0L);
  struct Row {
    long double s;
    long double h;
    bool accepted;
    long double new_h;
  } rows[] = {
      {0.0L, h, false, RoundToReal6(h / 2)},
      {0.5L, h, false, RoundToReal6(h / 2)},  // s = 0.5 halves
      {0.75L, h, false, RoundToReal6(0.75L * h)},
      {1.0L, h, true, h},  // s = 1 neither rejects nor changes h
      {1.5L, h, true, RoundToReal6(1.5L * h)},
      {2.0L, h, true, RoundToReal6(2 * h)},  // s = 2 doubles
      {7.0L, h, true, RoundToReal6(2 * h)},
      // Shrunk to the lower bound: accepted with the bound as the new h.
      {0.0L, RoundToReal6(1.5e-6L), true, bound},
      {0.9L, RoundToReal6(1.05e-6L), true, bound},
      // Shrunk to just above 1/999999: not accepted.
      {RoundToReal6(0.6L), RoundToReal6(1.7e-6L), false,
       RoundToReal6(RoundToReal6(0.6L) * RoundToReal6(1.7e-6L))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "s=" << static_cast<double>(row.s)
                                    << " h=" << static_cast<double>(row.h));
    const StepControl control = ControlStep(row.s, row.h, input);
    EXPECT_EQ(control.accepted, row.accepted);
    EXPECT_EQ(control.h, row.new_h);
  }
}

TEST(IntegrateRangeTest, ZeroSlopeTakesAboutHundredEqualSteps) {
  const IntegrationInput input = Input(-8, 0, 0.3718L, 1e-9L);
  SolverState state;
  const int steps = CountSteps(Zero, input, state);
  EXPECT_GE(steps, 100);
  EXPECT_LE(steps, 101);
  EXPECT_EQ(state.y, input.y_start);

  IntegrateRange(Zero, input, state);
  EXPECT_EQ(state.y_low, input.y_start);
  EXPECT_EQ(state.y_high, input.y_start);
  EXPECT_GE(state.x, input.x_max);
}

TEST(IntegrateRangeTest, FollowsExpSinWithinTheAccuracy) {
  const IntegrationInput input = Input(-8, 0, std::exp(std::sin(-8.0L)), 1e-9L);
  SolverState state;
  IntegrateRange(CosTimesY, input, state);
  EXPECT_GE(state.x, 0.0L);
  EXPECT_NEAR(static_cast<double>(state.y),
              static_cast<double>(std::exp(std::sin(state.x))), 1e-6);
  // exp(sin x) on [−8, 0] has its maximum e at x = −3π/2 and its minimum
  // 1/e at x = −π/2.
  EXPECT_NEAR(static_cast<double>(state.y_high), std::exp(1.0), 1e-3);
  EXPECT_NEAR(static_cast<double>(state.y_low), std::exp(-1.0), 1e-3);
}

TEST(IntegrateRangeTest, ZeroAccuracyNeverLetsTheStepGrow) {
  const IntegrationInput input = Input(-8, 0, 0.3718L, 0);
  SolverState state;
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = StartStep(input);
  int steps = 0;
  do {
    const long double last_h = h;
    NextPoint(CosTimesY, input, state, h);
    ASSERT_LE(h, last_h);
    ++steps;
  } while (state.x < input.x_max);
  // y4 and y5 agree in Real6 once h is small enough, which stops the
  // halving long before the lower bound of a million steps.
  EXPECT_GT(steps, 5000);
  EXPECT_LT(steps, 100000);
}

TEST(IntegrateRangeTest, NegativeAccuracyFaultsOnlyWhenTheOrdersDiffer) {
  SolverState state;
  const IntegrationInput input = Input(-8, 0, 0.3718L, -1e-9L);
  EXPECT_EQ(FaultOf([&] { IntegrateRange(CosTimesY, input, state); }),
            real::Fault::InvalidOperation);
  EXPECT_EQ(state.x, input.x_min);  // the first attempt
  EXPECT_EQ(state.y, input.y_start);

  EXPECT_EQ(FaultOf([&] { IntegrateRange(Zero, input, state); }), std::nullopt);
  EXPECT_GE(state.x, input.x_max);
}

TEST(IntegrateRangeTest, GrowingBeyondTheRangeOverflows) {
  SolverState state;
  const IntegrationInput input = Input(0, 2, 1, 1e-6L);
  auto square = [](long double, long double y) { return RoundToReal6(y * y); };
  EXPECT_EQ(FaultOf([&] { IntegrateRange(square, input, state); }),
            real::Fault::Overflow);
  EXPECT_NEAR(static_cast<double>(state.x), 1.0, 1e-3);  // y = 1 / (1 − x)
}

// Mend: x + h rounding back to x would repeat the same step for ever.
TEST(IntegrateRangeTest, StepThatCannotMoveXEndsThePass) {
  SolverState state;
  const IntegrationInput input = Input(1e6L, 1e6L + 1e-5L, 2, 1e-9L);
  ASSERT_LT(input.x_min, input.x_max);
  EXPECT_EQ(FaultOf([&] { IntegrateRange(Zero, input, state); }),
            real::Fault::StepTooSmall);
  EXPECT_EQ(state.x, input.x_min);
  EXPECT_EQ(state.y, input.y_start);
}

TEST(RkStepTest, ErrorFallsAtFifthOrderAsTheStepHalves) {
  // y' = y from y(0) = 1: one step of h has error ≈ C h^6 for y5.
  auto identity = [](long double, long double y) { return y; };
  long double errors[2];
  const long double steps[2] = {0.1L, 0.05L};
  for (int i = 0; i < 2; ++i) {
    SolverState state;
    state.y = 1;
    const StepAttempt attempt =
        RkStep(identity, state, RoundToReal6(steps[i]), 1e-9L);
    EXPECT_EQ(state.x_next, RoundToReal6(steps[i]));
    errors[i] = std::fabs(attempt.y5 - std::exp(state.x_next));
  }
  // 2^6 = 64 in exact arithmetic; Real6 rounding (≈1e-12) blurs it a little.
  EXPECT_GT(errors[0] / errors[1], 40.0L);
}

}  // namespace
}  // namespace solver
