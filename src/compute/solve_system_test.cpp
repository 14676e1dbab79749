#include "compute/solve_system.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "compute/trajectory.h"
#include "real/real6.h"

namespace compute {
namespace {

model::SystemProblem System(const std::string& dx,
                            const std::string& dy,
                            long double t_max = 1.0L,
                            long double x_start = 1.0L,
                            long double y_start = 0.0L) {
  model::SystemProblem problem = model::PlaneSystem(dx, dy, x_start, y_start);
  problem.t_max = real::StoreReal6(t_max);
  return problem;
}

// The solved state, moved out of the result (a test keeps it while the
// result is a temporary).
Solved SolvedOf(Result result) {
  EXPECT_TRUE(result.ok());
  return result.ok() ? std::move(*result.solved()) : Solved{};
}

TEST(SolveSystemTest, NamesTheFormulaThatDoesNotCompile) {
  const Result dx = Solve(System("x*", "y"));
  ASSERT_NE(dx.compile_error(), nullptr);
  EXPECT_EQ(dx.compile_error()->formula, 0);
  const Result dy = Solve(System("t*x", "y+z"));
  ASSERT_NE(dy.compile_error(), nullptr);
  EXPECT_EQ(dy.compile_error()->formula, 1);
  EXPECT_EQ(
      dy.compile_error()->error,
      (formula::CompileError{formula::CompileErrorKind::UnknownFunction, 4}));
  // Named parameters compile to their values.
  model::SystemProblem k = System("k*x", "y", 1.0L);
  k.parameters = {{"k", real::StoreReal6(2.0L)}};
  const Solved solved = SolvedOf(Solve(k));
  EXPECT_NEAR(solved.trajectories[0].points.back().x, std::exp(2.0L), 1e-7L);
}

TEST(SolveSystemTest, FitsTheAxesToThePendulumsTrajectory) {
  model::SystemProblem pendulum;
  model::SetSystemDefaults(pendulum);
  SolveOptions options;
  options.record_steps = true;
  const Solved solved = SolvedOf(Solve(pendulum, options));
  ASSERT_EQ(solved.trajectories.size(), 1u);
  const Trajectory& path = solved.trajectories[0];
  EXPECT_EQ(path.forward_end, TrajectoryEnd::Reached);
  EXPECT_EQ(path.points.front(), (TimedPoint{0.0L, 1.0L, 0.0L}));
  EXPECT_EQ(path.points.back().t, 20.0L);
  // The dense output fills the long steps of dopri5 with points.
  EXPECT_EQ(solved.steps.back().t, 20.0);
  EXPECT_GT(path.points.size(), 2 * solved.steps.size());
  for (const TimedPoint& p : path.points) {
    ASSERT_NEAR(p.y * p.y / 2 - cosl(p.x), -cosl(1.0L), 1e-7L);
    ASSERT_GE(p.x, solved.view.x_min);
    ASSERT_LE(p.x, solved.view.x_max);
    ASSERT_GE(p.y, solved.view.y_min);
    ASSERT_LE(p.y, solved.view.y_max);
  }
  EXPECT_EQ(solved.view.x_min, real::LoadReal6(solved.scale.x_axis_min));
  EXPECT_LT(solved.view.x_max - solved.view.x_min, 4.0L);  // fitted, not wide
  EXPECT_FALSE(solved.uses_t);
}

TEST(SolveSystemTest, ATrajectoryThatStaysPutStillGetsAxes) {
  const Solved solved = SolvedOf(Solve(System("0", "0", 1, 3, 0)));
  EXPECT_LT(solved.view.x_min, 3.0L);
  EXPECT_GT(solved.view.x_max, 3.0L);
  EXPECT_LT(solved.view.y_min, 0.0L);
  EXPECT_GT(solved.view.y_max, 0.0L);
}

TEST(SolveSystemTest, UsesTime) {
  const Solved solved = SolvedOf(Solve(System("t", "1", 2, 0, 0)));
  EXPECT_TRUE(solved.uses_t);
  const TimedPoint end = solved.trajectories[0].points.back();
  EXPECT_EQ(end.t, 2.0L);
  EXPECT_NEAR(end.x, 2.0L, 1e-10L);
  EXPECT_NEAR(end.y, 2.0L, 1e-10L);
}

TEST(SolveSystemTest, AddedTrajectoriesRunBothWays) {
  SolveOptions options;
  options.view = ViewRange{-2, 2, -2, 2};
  options.starts = {{0.5L, 0.0L}};
  // The oscillator: the added circle comes back to its start either way.
  const Solved solved = SolvedOf(
      Solve(System("y", "-x", 2 * std::numbers::pi_v<long double>), options));
  ASSERT_EQ(solved.trajectories.size(), 2u);
  const Trajectory& circle = solved.trajectories[1];
  EXPECT_EQ(circle.forward_end, TrajectoryEnd::Reached);
  EXPECT_EQ(circle.backward_end, TrajectoryEnd::Reached);
  EXPECT_LT(circle.points.front().t, -6.28L);
  EXPECT_GT(circle.points.back().t, 6.28L);
  for (std::size_t i = 1; i < circle.points.size(); ++i) {
    ASSERT_LT(circle.points[i - 1].t, circle.points[i].t);
    ASSERT_NEAR(std::hypot(circle.points[i].x, circle.points[i].y), 0.5L,
                1e-8L);
  }
}

TEST(SolveSystemTest, AFaultEndsOnlyItsOwnSide) {
  // x' = sqrt(x): going back, x reaches 0 and the stages go below it.
  SolveOptions options;
  options.view = ViewRange{-1, 10, -1, 1};
  options.starts = {{4.0L, 0.5L}, {-1.0L, 0}, {2.25L, 0.0L}};
  const Solved solved =
      SolvedOf(Solve(System("sqrt(x)", "0", 5, 1, 0), options));
  ASSERT_EQ(solved.trajectories.size(), 4u);
  for (int i : {1, 3}) {
    const Trajectory& path = solved.trajectories[i];
    EXPECT_EQ(path.backward_end, TrajectoryEnd::Fault) << i;
    ASSERT_TRUE(path.fault_at.has_value());
    EXPECT_EQ(path.fault, real::Fault::InvalidOperation);
    EXPECT_GE(path.fault_at->x, 0.0L);
    EXPECT_NE(path.forward_end, TrajectoryEnd::Fault);
    EXPECT_GT(path.points.back().t, 0.0L);
  }
  // A start where f faults has nothing but itself and its fault.
  const Trajectory& faulted = solved.trajectories[2];
  EXPECT_EQ(faulted.forward_end, TrajectoryEnd::Fault);
  EXPECT_EQ(faulted.backward_end, TrajectoryEnd::Fault);
  EXPECT_EQ(faulted.fault, real::Fault::InvalidOperation);
  EXPECT_EQ(faulted.points, std::vector<TimedPoint>{faulted.start});
}

TEST(SolveSystemTest, SidesStopAtTheBoxAndTheBudget) {
  SolveOptions options;
  options.view = ViewRange{-2, 2, -2, 2};
  options.starts = {{1.0L, 0.0L}};
  // x' = x leaves the box (x > 10) going forward, decays going back.
  const Solved growth = SolvedOf(Solve(System("x", "0", 100, 1, 0), options));
  const Trajectory& path = growth.trajectories[1];
  EXPECT_EQ(path.forward_end, TrajectoryEnd::LeftBox);
  EXPECT_GT(path.points.back().x, 10.0L);
  EXPECT_LT(path.points[path.points.size() - 2].x, 10.0L);
  EXPECT_EQ(path.backward_end, TrajectoryEnd::Reached);
  EXPECT_EQ(path.points.front().t, -100.0L);
  // A circle for ever: the side ends on its budget of kept points.
  const Solved circle = SolvedOf(Solve(System("y", "-x", 1E5L, 1, 0), options));
  EXPECT_EQ(circle.trajectories[1].forward_end, TrajectoryEnd::StepBudget);
  EXPECT_LE(circle.trajectories[1].points.size(),
            2 * kMaxTrajectoryPoints + 3u);
}

// Without a view the problem's trajectory is first run to find its range,
// keeping no point: a fast spiral with many steps still runs its whole
// time, and the step records (one per step) are not doubled by the second
// pass.
TEST(SolveSystemTest, TheProblemsTrajectoryIsNotCutShortByItsRangePass) {
  SolveOptions options;
  options.record_steps = true;
  const Solved spiral =
      SolvedOf(Solve(System("10*y", "-10*x-0.5*y", 3000), options));
  const Trajectory& path = spiral.trajectories.front();
  EXPECT_EQ(path.forward_end, TrajectoryEnd::Reached);
  EXPECT_EQ(path.points.back().t, 3000.0L);
  EXPECT_LT(path.points.size(), kMaxTrajectoryPoints);
  EXPECT_EQ(spiral.steps.back().t, 3000.0L);
  for (std::size_t i = 1; i < spiral.steps.size(); ++i) {
    ASSERT_LT(spiral.steps[i - 1].t, spiral.steps[i].t) << i;
  }
}

TEST(SolveSystemTest, NullclinesOfALinearSystemLieOnTheirLines) {
  SolveOptions options;
  options.view = ViewRange{-3, 3, -2, 2};
  options.nullclines = true;
  const Solved solved =
      SolvedOf(Solve(System("x-2*y+0.3", "3*x+y-0.7"), options));
  ASSERT_FALSE(solved.f_nullcline.empty());
  ASSERT_FALSE(solved.g_nullcline.empty());
  for (const Polyline& line : solved.f_nullcline) {
    for (const model::Point& p : line.points) {
      ASSERT_NEAR(p.x - 2 * p.y + 0.3L, 0.0L, 1e-11L);
    }
  }
  for (const Polyline& line : solved.g_nullcline) {
    for (const model::Point& p : line.points) {
      ASSERT_NEAR(3 * p.x + p.y - 0.7L, 0.0L, 1e-11L);
    }
  }
}

TEST(SolveSystemTest, SeparatricesLeaveTheSaddleAlongItsEigenvectors) {
  SolveOptions options;
  options.view = ViewRange{-4, 4, -3, 3};
  options.separatrices = true;
  const Solved solved = SolvedOf(Solve(System("y", "-sin(x)", 20), options));
  ASSERT_EQ(solved.equilibria.size(), 3u);
  ASSERT_EQ(solved.separatrices.size(), 8u);  // two saddles, four branches
  const long double energy_at_saddle = 1.0L;  // y²/2 − cos x at (±π, 0)
  for (const Separatrix& s : solved.separatrices) {
    EXPECT_EQ(solved.equilibria[s.equilibrium].kind, EquilibriumKind::Saddle);
    ASSERT_GT(s.curve.points.size(), 10u);
    EXPECT_EQ(s.curve.points.front(),
              solved.equilibria[s.equilibrium].PlanePoint());
    for (const model::Point& p : s.curve.points) {
      ASSERT_NEAR(p.y * p.y / 2 - cosl(p.x), energy_at_saddle, 1e-6L);
    }
  }
}

// A fast saddle in a short time range: x' = x + y, y' = 4x + y has the
// eigenvalues 3 and -1 with the lines y = 2x and y = -2x; each branch runs
// along its line out of the view, though t runs only from 0 to 2.
TEST(SolveSystemTest, SeparatricesOfAShortTimeRangeLeaveTheView) {
  SolveOptions options;
  options.view = ViewRange{-5, 5, -5, 5};
  options.separatrices = true;
  const Solved solved = SolvedOf(Solve(System("x+y", "4*x+y", 2), options));
  ASSERT_EQ(solved.separatrices.size(), 4u);
  for (const Separatrix& s : solved.separatrices) {
    SCOPED_TRACE(s.stable);
    const long double slope = s.stable ? -2.0L : 2.0L;
    for (const model::Point& p : s.curve.points) {
      ASSERT_NEAR(p.y, slope * p.x, 1e-5L * std::max(1.0L, std::fabs(p.x)));
    }
    const model::Point last = s.curve.points.back();
    EXPECT_GE(std::max(std::fabs(last.x), std::fabs(last.y)), 5.0L);
  }
}

// The default axes (x, y) name a variable a problem of one does not have:
// it is drawn with its first picture's axes, t across and x up.
TEST(SolveSystemTest, AxesBeyondTheVariablesAreTheFirstPictures) {
  model::OdeProblem problem;
  problem.variables = {"x"};
  problem.formulas = {"-x"};
  problem.start = {1.0};
  problem.t1 = 1.0;
  SolveOptions options;
  options.equilibria = true;
  const Solved solved = SolvedOf(Solve(problem, options));
  EXPECT_EQ(solved.axes, (PlotAxes{kTimeAxis, 0}));
  const TimedPoint& last = solved.trajectories[0].points.back();
  EXPECT_EQ(last.x, 1.0L);
  EXPECT_NEAR(last.y, std::exp(-1.0L), 1e-8L);
}

// The first picture's axes of trajectories the 1-2-5 rule cannot fit as
// they are: one growing past what the axes' 6-byte reals step (x' = x to
// t = 88 reaches 1.6E+38) keeps its part up to 1E+36, and one standing
// still but for rounding noise (an equilibrium opened from a diagram) gets
// axes around its value, not around the noise.
TEST(SolveSystemTest, AxesOfAHugeAndOfAStillTrajectory) {
  struct Row {
    const char* formula;
    double start;
    double t1;
    double y_min;
    double y_max;
    double last_t_at_least;
  };
  const Row rows[] = {
      {"x", 1.0, 88.0, 0.0, 1e36, 80.0},
      {"0.5-x", 0.5 + 2e-10, 1.0, 0.0, 1.0, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    model::OdeProblem problem;
    problem.variables = {"x"};
    problem.formulas = {row.formula};
    problem.start = {row.start};
    problem.t1 = row.t1;
    const Solved solved = SolvedOf(Solve(problem));
    EXPECT_LE(solved.view.y_min, row.y_min);
    EXPECT_GE(solved.view.y_max, row.y_max * (1 - 1e-9));
    EXPECT_LT(solved.view.y_max - solved.view.y_min, 10 * row.y_max);
    EXPECT_GE(solved.trajectories[0].points.back().t, row.last_t_at_least);
  }
}

TEST(SolveSystemTest, DirectionAtGivesTheFieldOrNothing) {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "z"};
  problem.formulas = {"y/x", "t-x+z", "0"};
  CompiledSystem system;
  ASSERT_FALSE(CompileSystem(problem, system));
  const std::vector<double> rest = {0, 0, 1};  // z from the start
  // At t = 5, x = 2, y = 3 the field is 3/2 = 1.5 and 5 − 2 + 1 = 4. The zeros for x and y in rest
  // are replaced by the point; only z is taken from it.
  const std::optional<model::Point> d = DirectionAt(system, rest, 5, 2, 3);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(*d, (model::Point{1.5L, 4.0L}));
  // At x = 0 the division y/x faults, which must come back as an empty optional.
  EXPECT_FALSE(DirectionAt(system, rest, 5, 0, 3).has_value());
}

TEST(SolveSystemTest, ProgressCanCancel) {
  SolveOptions options;
  int calls = 0;
  options.progress = [&calls](const Progress& progress) {
    EXPECT_GE(progress.fraction, 0.0);
    EXPECT_LE(progress.fraction, 1.0);
    return ++calls < 3;
  };
  EXPECT_TRUE(Solve(System("y", "-x", 1000), options).cancelled());
  EXPECT_EQ(calls, 3);

  // Cancelled among the added trajectories (parts 2..9 of 9), while a
  // second thread traces some of them: both stop, nothing hangs.
  SolveOptions added;
  added.view = ViewRange{-2, 2, -2, 2};
  added.starts = {{0.5L, 0}, {0.6L, 0}, {0.7L, 0}, {0.8L, 0}};
  added.progress = [](const Progress& progress) {
    return progress.fraction < 0.3;
  };
  EXPECT_TRUE(Solve(System("y", "-x", 1000), added).cancelled());
}

// Where the machine has two processors the added trajectories are traced
// on two threads: each is, to the bit, the trajectory traced alone.
TEST(SolveSystemTest, AddedTrajectoriesAreThoseTracedOneByOne) {
  SolveOptions options;
  options.view = ViewRange{-3, 3, -3, 3};
  for (int i = 0; i < 7; ++i) {
    options.starts.push_back({-2.5L + 0.8L * i, 0.3L * i - 1.0L});
  }
  const model::SystemProblem damped = System("y", "-sin(x)-0.2*y", 15);
  const Solved together = SolvedOf(Solve(damped, options));
  ASSERT_EQ(together.trajectories.size(), 8u);
  for (std::size_t i = 0; i < options.starts.size(); ++i) {
    SolveOptions alone;
    alone.view = options.view;
    alone.starts = {options.starts[i]};
    const Solved single = SolvedOf(Solve(damped, alone));
    const Trajectory& one = together.trajectories[i + 1];
    EXPECT_EQ(one.points, single.trajectories[1].points) << i;
    EXPECT_EQ(one.forward_end, single.trajectories[1].forward_end) << i;
    EXPECT_EQ(one.backward_end, single.trajectories[1].backward_end) << i;
  }
}

}  // namespace
}  // namespace compute
