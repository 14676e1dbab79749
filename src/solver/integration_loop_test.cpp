#include "solver/integration_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace solver {
namespace {

using real::RoundToReal6;

long double Zero(long double, long double) {
  return 0.0L;
}

// y' = x: a slope that makes the step control work.
long double Rising(long double x, long double) {
  return x;
}

// Takes the steps of NextPoint by hand: what the loop must give.
template <typename F>
std::vector<long double> StepsByHand(F&& f,
                                     const IntegrationInput& control,
                                     int count) {
  SolverState state;
  state.x = control.x_min;
  state.y = control.y_start;
  long double h = StartStep(control);
  std::vector<long double> xs;
  for (int i = 0; i < count; ++i) {
    NextPoint(f, control, state, h);
    xs.push_back(state.x);
  }
  return xs;
}

// Stops after a number of steps and keeps the x of each.
struct CountingWalker : StepWalker {
  int stop_after = 0;
  std::vector<long double> xs;
  std::vector<long double> taken;

  bool AfterStep(const SolverState& state, long double step) {
    xs.push_back(state.x);
    taken.push_back(step);
    return static_cast<int>(xs.size()) < stop_after;
  }
};

TEST(IntegrateTest, TakesTheStepsOfNextPointUntilTheWalkerStops) {
  const IntegrationInput control{0, 1, RoundToReal6(0.5L), 1e-9L};
  for (int stop_after : {0, 1, 7, 40}) {
    SCOPED_TRACE(stop_after);
    SolverState state;
    state.x = control.x_min;
    state.y = control.y_start;
    long double h = StartStep(control);
    CountingWalker walker;
    walker.stop_after = stop_after;
    Integrate(Rising, control, state, h, walker);
    // At least one step, even for a walker that is done at once.
    const int steps = stop_after > 1 ? stop_after : 1;
    EXPECT_EQ(walker.xs, StepsByHand(Rising, control, steps));
    EXPECT_EQ(state.x, walker.xs.back());
    EXPECT_EQ(walker.taken.front(), StartStep(control));
  }
}

// Shortens every step to end on an edge at the latest, as the approach to
// a view's left edge does.
struct EdgeWalker : StepWalker {
  long double edge = 0.0L;
  int steps = 0;

  void BeforeStep(const SolverState& state, long double& h) {
    h = std::min(h, RoundToReal6(edge - state.x));
  }
  bool AfterStep(const SolverState& state, long double /*taken*/) {
    ++steps;
    return state.x < edge;
  }
};

TEST(IntegrateTest, ShortenedStepsEndExactlyOnTheEdge) {
  struct Row {
    long double x_min, x_max, edge;
  } rows[] = {{0, 100, 2.5L}, {-3, 3, RoundToReal6(0.1L)}, {2, 2.5L, 2.25L}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.edge));
    const IntegrationInput control{row.x_min, row.x_max, 1, 1e-9L};
    SolverState state;
    state.x = control.x_min;
    state.y = control.y_start;
    long double h = StartStep(control);
    EdgeWalker walker;
    walker.edge = row.edge;
    Integrate(Zero, control, state, h, walker);
    EXPECT_EQ(state.x, row.edge);
    EXPECT_GT(walker.steps, 1);
  }
}

TEST(IntegrateTest, FaultLeavesTheStateAtTheStartOfTheStep) {
  const IntegrationInput control{0, 1, 1, 1e-9L};
  int calls = 0;
  // Six slopes an attempt: the fifth step's first attempt faults.
  auto faulting = [&calls](long double, long double) {
    if (++calls > 24) {
      real::RaiseFault(real::Fault::DivisionByZero);
    }
    return 0.0L;
  };
  SolverState state;
  state.x = control.x_min;
  state.y = control.y_start;
  long double h = StartStep(control);
  CountingWalker walker;
  walker.stop_after = 100;
  std::optional<real::Fault> fault;
  try {
    Integrate(faulting, control, state, h, walker);
  } catch (const real::ArithmeticFault& caught) {
    fault = caught.kind();
  }
  EXPECT_EQ(fault, real::Fault::DivisionByZero);
  ASSERT_EQ(walker.xs.size(), 4u);
  EXPECT_EQ(state.x, walker.xs.back());
  EXPECT_EQ(state.y, 1.0L);
}

}  // namespace
}  // namespace solver
