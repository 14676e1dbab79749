#include "compute/events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/solve.h"
#include "compute/solve_system.h"
#include "real/real6.h"

namespace compute {
namespace {

using model::EventDirection;

EventRequest Event(std::string left,
                   std::string right,
                   EventDirection direction = EventDirection::Any,
                   bool stop = false,
                   bool section = false) {
  model::EventRule rule;
  rule.text = left + "=" + right;
  rule.left = std::move(left);
  rule.right = std::move(right);
  rule.direction = direction;
  rule.stop = stop;
  return {rule, section};
}

// y' = 3x² + 12x − 4 from y(−8) = −120: y = (x + 6)(x + 2)(x − 2), zero at
// −6, −2 and 2 (rising, falling, rising).
model::Problem CubicProblem() {
  return {"3*x*x+12*x-4", real::StoreReal6(-8.0L), real::StoreReal6(4.0L),
          real::StoreReal6(-120.0L), real::StoreReal6(1e-9L)};
}

model::OdeProblem CubicByEngine() {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"1", "3*x*x+12*x-4"};
  problem.start = {-8.0, -120.0};
  problem.t0 = -8.0;
  problem.t1 = 4.0;
  problem.method = model::Method::Dop853;
  problem.rtol = problem.atol = 1e-12;
  return problem;
}

struct CubicRow {
  EventRequest request;
  std::vector<double> zeros;
};

std::vector<CubicRow> CubicRows() {
  return {
      {Event("y", "0"), {-6.0, -2.0, 2.0}},
      {Event("y", "0", EventDirection::Up), {-6.0, 2.0}},
      {Event("y", "0", EventDirection::Down), {-2.0}},
      {Event("y", "0", EventDirection::Any, true), {-6.0}},
      {Event("x*x", "4"), {-2.0, 2.0}},
  };
}

TEST(EventsTest, SingleEquationFindsEveryZeroAndKeepsItsPicture) {
  const model::Problem problem = CubicProblem();
  const Result plain = Solve(problem);
  ASSERT_TRUE(plain.ok());
  for (const CubicRow& row : CubicRows()) {
    SCOPED_TRACE(row.request.rule.text);
    SolveOptions options;
    options.events = {row.request};
    const Result run = Solve(problem, options);
    ASSERT_TRUE(run.ok());
    const Solved& solved = *run.solved();
    ASSERT_EQ(solved.trajectories.front().events.size(), row.zeros.size());
    for (std::size_t k = 0; k < row.zeros.size(); ++k) {
      EXPECT_NEAR(solved.trajectories.front().events[k].t, row.zeros[k], 1e-6);
      EXPECT_EQ(solved.trajectories.front().events[k].state[0],
                solved.trajectories.front().events[k].t);
    }
    if (row.request.rule.stop) {
      continue;  // its picture ends at the stop (below)
    }
    // The picture is the same to the byte.
    EXPECT_EQ(std::memcmp(solved.plot.get(), plain.solved()->plot.get(),
                          sizeof(model::PlotData)),
              0);
  }
}

// y = 0 with :stop ends the curve at x = −6: the picture is the one of the
// range −8 … −6 up to the stop's column, and the curve's last value is the
// stop.
TEST(EventsTest, AStopEndsTheSingleEquationsCurveThere) {
  model::Problem until = CubicProblem();
  SolveOptions options;
  options.events = {Event("y", "0", EventDirection::Any, true)};
  options.record_curve_values = true;
  const Result run = Solve(until, options);
  ASSERT_TRUE(run.ok());
  const Solved& solved = *run.solved();
  const Trajectory& curve = solved.trajectories.front();
  ASSERT_EQ(curve.events.size(), 1u);
  const double stop = curve.events.front().t;
  EXPECT_NEAR(stop, -6.0, 1e-6);
  EXPECT_EQ(curve.forward_end, TrajectoryEnd::Event);
  ASSERT_FALSE(curve.points.empty());
  EXPECT_EQ(static_cast<double>(curve.points.back().t), stop);
  EXPECT_NEAR(static_cast<double>(curve.points.back().y), 0.0, 1e-9);
  EXPECT_EQ(curve.points.size(), curve.states.size());
  for (const TimedPoint& point : curve.points) {
    EXPECT_LE(point.t, stop);
  }
  EXPECT_EQ(real::LoadReal6(solved.scale.x_axis_max), -6.0L);

  until.x_max = real::StoreReal6(stop);
  const Result whole = Solve(until);
  ASSERT_TRUE(whole.ok());
  const model::PlotData& ended = *solved.plot;
  const model::PlotData& range = *whole.solved()->plot;
  ASSERT_LT(ended.point_last, range.point_last);
  for (int k = 0; k <= ended.point_last; ++k) {
    EXPECT_EQ(ended.points[k], range.points[k]);
  }
  EXPECT_GT(range.points[ended.point_last + 1].col,
            ended.points[ended.point_last].col);
}

TEST(EventsTest, EngineFindsEveryZeroOfTheSingleEquation) {
  for (const CubicRow& row : CubicRows()) {
    SCOPED_TRACE(row.request.rule.text);
    SolveOptions options;
    options.events = {row.request};
    const Result run = Solve(CubicByEngine(), options);
    ASSERT_TRUE(run.ok());
    const Trajectory& trajectory = run.solved()->trajectories.front();
    ASSERT_EQ(trajectory.events.size(), row.zeros.size());
    for (std::size_t k = 0; k < row.zeros.size(); ++k) {
      EXPECT_NEAR(trajectory.events[k].t, row.zeros[k], 1e-10);
    }
    if (row.request.rule.stop) {
      EXPECT_EQ(trajectory.forward_end, TrajectoryEnd::Event);
      EXPECT_DOUBLE_EQ(static_cast<double>(trajectory.points.back().t),
                       trajectory.events.front().t);
    } else {
      EXPECT_EQ(trajectory.forward_end, TrajectoryEnd::Reached);
    }
  }
}

// Hénon–Heiles, H = (px² + py²)/2 + (x² + y²)/2 + x²y − y³/3, at energy
// 1/12: the section x = 0 (rising) of a long orbit lies on the energy
// surface.
TEST(EventsTest, HenonHeilesSectionKeepsTheEnergy) {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "px", "py"};
  problem.formulas = {"px", "py", "-x-2*x*y", "-y-x^2+y^2"};
  const double energy = 1.0 / 12.0;
  const double y = 0.1;
  const double px = std::sqrt(2.0 * (energy - y * y / 2.0 + y * y * y / 3.0));
  problem.start = {0.0, y, px, 0.0};
  problem.t0 = 0.0;
  problem.t1 = 2000.0;
  problem.method = model::Method::Dop853;
  problem.rtol = problem.atol = 1e-12;
  SolveOptions options;
  options.axes = {1, 3};
  options.events = {Event("x", "0", EventDirection::Up, false, true)};
  const Result run = Solve(problem, options);
  ASSERT_TRUE(run.ok());
  const Trajectory& trajectory = run.solved()->trajectories.front();
  EXPECT_GE(trajectory.events.size(), 200u);
  for (const EventPoint& point : trajectory.events) {
    const double x = point.state[0], yy = point.state[1];
    const double p = point.state[2], q = point.state[3];
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_GT(p, 0.0);  // x rises through 0
    const double h = (p * p + q * q) / 2.0 + (x * x + yy * yy) / 2.0 +
                     x * x * yy - yy * yy * yy / 3.0;
    EXPECT_NEAR(h, energy, 1e-9) << point.t;
  }
}

TEST(EventsTest, SidesUseParametersAndDefinitions) {
  model::OdeProblem problem = CubicByEngine();
  problem.parameters = {{"c", real::StoreReal6(4.0L)}};
  problem.definitions = {{"sq", "x*x"}};
  CompiledEvents compiled;
  EXPECT_FALSE(CompileEvents(problem, {Event("sq", "c")}, compiled));
  const std::optional<EventCompileError> error =
      CompileEvents(problem, {Event("y", "0"), Event("x", "(1")}, compiled);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->event, 1);
  EXPECT_TRUE(error->right);
}

}  // namespace
}  // namespace compute
