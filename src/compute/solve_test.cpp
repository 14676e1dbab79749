#include "compute/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/trace_curve.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"
#include "solver/sample_curve.h"

namespace compute {
namespace {

using real::LoadReal6;
using real::RoundToReal6;
using real::StoreReal6;

// Only y_start is rounded to a Real6 value before it is stored; the bounds and the accuracy go to
// StoreReal6 as given.
model::Problem MakeProblem(std::string formula,
                           long double x_min,
                           long double x_max,
                           long double y_start,
                           long double accuracy) {
  return {std::move(formula), StoreReal6(x_min), StoreReal6(x_max),
          StoreReal6(RoundToReal6(y_start)), StoreReal6(accuracy)};
}

// SetDefaults fills a problem in place; returning it by value lets the defaults stand in an
// initializer list or directly in a call.
model::Problem DefaultProblem() {
  model::Problem problem;
  model::SetDefaults(problem);
  return problem;
}

// point_last is the index of the last point, not a count, so a record with point_last = 4 has five
// points to compare. It is compared first: only when both agree does the range of `a` also fit
// `b`. Entries past point_last are ignored, while the label arrays are compared whole.
bool SameRecord(const model::PlotData& a, const model::PlotData& b) {
  return a.point_last == b.point_last &&
         std::equal(a.points.begin(), a.points.begin() + a.point_last + 1,
                    b.points.begin()) &&
         a.axis_geometry == b.axis_geometry &&
         a.x_label_last == b.x_label_last && a.y_label_last == b.y_label_last &&
         a.x_labels == b.x_labels && a.y_labels == b.y_labels;
}

// What the solver's own run gives: the reference for the first picture.
model::PlotData ReferenceRun(const model::Problem& problem) {
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  model::PlotData plot;
  model::AxisScale scale;
  solver::SolverState state;
  // EXPECT rather than ASSERT, since a function that returns a value cannot use the latter. After
  // a failed run the plot is still returned, and the comparisons that follow go on with it.
  EXPECT_TRUE(solver::ComputeFirstPicture(solver::FormulaSlope(compiled.code),
                                          solver::InputOf(problem), plot, scale,
                                          state)
                  .ok());
  return plot;
}

TEST(SolveTest, FirstPictureIsTheSolversRunWhateverIsRecorded) {
  const model::Problem problems[] = {
      DefaultProblem(),
      MakeProblem("x*y", -1, 3, 0.5L, 1e-6L),
      MakeProblem("100*cos(100*x)", 0, 2, 0, 1e-7L),
  };
  for (const model::Problem& problem : problems) {
    SCOPED_TRACE(problem.formula);
    const model::PlotData reference = ReferenceRun(problem);
    int calls = 0;
    SolveOptions recording;
    recording.record_curve_values = true;
    recording.record_steps = true;
    // ++calls > 0 holds from the first call on, so this callback listens without ever asking for a
    // stop.
    recording.progress = [&calls](const Progress&) { return ++calls > 0; };
    for (const SolveOptions& options : {SolveOptions{}, recording}) {
      const Result result = Solve(problem, options);
      ASSERT_TRUE(result.ok());
      EXPECT_TRUE(SameRecord(*result.solved()->plot, reference));
    }
  }
}

TEST(SolveTest, CurveValuesAreThePointsWhosePixelsTheRecordStores) {
  SolveOptions options;
  options.record_curve_values = true;
  const Result result = Solve(DefaultProblem(), options);
  ASSERT_TRUE(result.ok());
  const Solved& solved = *result.solved();
  const std::vector<TimedPoint>& values = solved.trajectories.at(0).points;
  ASSERT_EQ(values.size(), solved.plot->point_last + 1u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(solver::MapPoint(solved.scale, values[i].x, values[i].y),
              solved.plot->points[i])
        << i;
  }
}

TEST(SolveTest, StepRecordsFollowTheRangePassToItsEnd) {
  const model::Problem problem = DefaultProblem();
  SolveOptions options;
  options.record_steps = true;
  const Result run = Solve(problem, options);
  ASSERT_TRUE(run.ok());
  const Solved& result = *run.solved();
  ASSERT_FALSE(result.steps.empty());

  // The range pass again, by hand: the same count and the same end.
  const solver::IntegrationInput input = solver::InputOf(problem);
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  auto f = [&](double x, double y) {
    return formula::EvaluateFormulaAt(compiled.code, x, y);
  };
  solver::SolverState state;
  std::size_t steps = 0;
  struct Counter {
    std::size_t& steps;
    void OnStep(long double, long double, long double) { ++steps; }
    void OnStored(long double, long double) {}
  };
  solver::IntegrateRange(f, input, state, Counter{steps});
  EXPECT_EQ(result.steps.size(), steps);
  EXPECT_EQ(result.steps.back().t, state.x);
  EXPECT_EQ(result.steps.back().state,
            std::vector<double>{static_cast<double>(state.y)});
  EXPECT_GE(result.steps.back().t, input.x_max);
  for (std::size_t i = 1; i < result.steps.size(); ++i) {
    EXPECT_GT(result.steps[i].t, result.steps[i - 1].t);
    EXPECT_GT(result.steps[i].h, 0.0);
  }
}

TEST(SolveTest, ErrorsComeBackAsData) {
  // The parenthesis is left open, so the formula does not compile. The outcomes exclude each
  // other: with a compile error set, ok() is false and fault() is null.
  const Result compile = Solve(MakeProblem("cos(x", -1, 1, 0, 1e-9L));
  ASSERT_NE(compile.compile_error(), nullptr);
  EXPECT_FALSE(compile.ok());
  EXPECT_EQ(compile.fault(), nullptr);

  // x_min is 0, so the slope at the start already divides by zero. The fault therefore carries the
  // start itself, (0, 2), as its place.
  const Result fault = Solve(MakeProblem("1/x", 0, 1, 2, 1e-9L));
  ASSERT_NE(fault.fault(), nullptr);
  EXPECT_EQ(fault.fault()->kind, real::Fault::DivisionByZero);
  EXPECT_EQ(fault.fault()->x, 0.0L);
  EXPECT_EQ(fault.fault()->y, 2.0L);
  EXPECT_EQ(fault.solved(), nullptr);
}

TEST(SolveTest, ProgressRisesThroughEveryPart) {
  SolveOptions options;
  // Added starts give the run its last part: without them no report of the AddedCurves pass could
  // be expected at the end.
  options.starts = {{0, 1}, {5, -1}};
  std::vector<Progress> seen;
  options.progress = [&](const Progress& progress) {
    seen.push_back(progress);
    return true;
  };
  ASSERT_TRUE(
      Solve(MakeProblem("cos(x)*y", -200, 200, 1, 1e-7L), options).ok());
  ASSERT_GT(seen.size(), 10u);
  EXPECT_EQ(seen.front().pass, Progress::Pass::Range);
  EXPECT_EQ(seen.back().pass, Progress::Pass::AddedCurves);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    // The fraction counts over the whole run and does not begin again with each pass, so it may
    // stand still but not fall where one pass hands over to the next.
    EXPECT_LE(seen[i - 1].fraction, seen[i].fraction) << i;
  }
  EXPECT_LE(seen.back().fraction, 1.0);
}

TEST(SolveTest, CancelStopsWithNothingValid) {
  SolveOptions options;
  options.starts = {{-4, 1}};
  int calls = 0;
  // Calls 1 and 2 return true and call 3 returns false. That `calls` is exactly 3 afterwards shows
  // that nothing is reported once the callback has refused.
  options.progress = [&calls](const Progress&) { return ++calls < 3; };
  const Result result =
      Solve(MakeProblem("cos(x)*y", -1000, 1000, 1, 0), options);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(result.cancelled());
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.solved(), nullptr);
}

// y' = y: the solution through (x0, y0) is y0 e^(x − x0).
TEST(SolveTest, AddedSolutionsFollowTheExactSolutionBothWays) {
  SolveOptions options;
  options.starts = {{0.5L, 1}, {-1, -0.25L}};
  const Result run = Solve(MakeProblem("y", -2, 2, 1, 1e-9L), options);
  ASSERT_TRUE(run.ok());
  const Solved& result = *run.solved();
  ASSERT_EQ(result.trajectories.size(), 3u);
  for (std::size_t c = 1; c < 3; ++c) {
    const Trajectory& curve = result.trajectories[c];
    SCOPED_TRACE(c);
    EXPECT_FALSE(curve.fault_at.has_value());
    ASSERT_GT(curve.points.size(), 50u);
    EXPECT_LE(curve.points.front().x, LoadReal6(result.scale.x_axis_min));
    EXPECT_GE(curve.points.back().x, LoadReal6(result.scale.x_axis_max));
    bool start_seen = false;
    // The configuration t = x with the one variable y, held exactly.
    ASSERT_EQ(curve.states.size(), curve.points.size());
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      const TimedPoint& p = curve.points[i];
      EXPECT_EQ(p.t, p.x);
      EXPECT_EQ(curve.states[i], p.y);
      start_seen |= p == curve.start;
      if (i > 0) {
        EXPECT_GT(p.x, curve.points[i - 1].x);
      }
      const long double exact = curve.start.y * std::exp(p.x - curve.start.x);
      EXPECT_NEAR(p.y, exact, 1e-6L * std::fabs(exact) + 1e-9L) << p.x;
    }
    EXPECT_TRUE(start_seen);
  }
}

// Forward from a start, then backward from where it ended, comes back to
// the start value within what the accuracy allows.
TEST(SolveTest, ForwardThenBackwardReturnsToTheStart) {
  model::AxisScale scale;
  model::PlotData plot;
  real::RunWithRecoveryPoint(
      [&] { model::ScaleAxes(0, 4, -2, 2, scale, plot); });
  auto f = [](double x, double y) {
    return RoundToReal6(std::cos(static_cast<long double>(x)) * y);
  };
  for (long double accuracy : {1e-6L, 1e-9L}) {
    SCOPED_TRACE(static_cast<double>(accuracy));
    ProgressReporter progress({}, 1);
    const Trajectory there = TraceCurve(f, {0, 1}, accuracy, scale, progress);
    const TimedPoint end = there.points.back();
    const Trajectory back =
        TraceCurve(f, {end.x, end.y}, accuracy, scale, progress);
    ASSERT_GT(back.points.size(), 2u);
    // The first point left of (or at) x = 0 on the way back.
    const auto at_zero =
        std::find_if(back.points.rbegin(), back.points.rend(),
                     [](const TimedPoint& p) { return p.x <= 0.0L; });
    ASSERT_NE(at_zero, back.points.rend());
    const long double exact = std::exp(std::sin(at_zero->x));
    EXPECT_NEAR(at_zero->y, exact, 1000 * accuracy);
  }
}

// Wherever the start lies, left of the view, on its edges or right of it,
// the curve holds it once and its points rise in x across the view.
TEST(SolveTest, TracedPointsRiseWhereverTheStartLies) {
  model::AxisScale scale;
  model::PlotData plot;
  real::RunWithRecoveryPoint(
      [&] { model::ScaleAxes(0, 4, -2, 2, scale, plot); });
  const long double left = LoadReal6(scale.x_axis_min);
  const long double right = LoadReal6(scale.x_axis_max);
  auto f = [](double x, double y) {
    return RoundToReal6(std::cos(static_cast<long double>(x)) * y);
  };
  for (long double x : {left - 3, RoundToReal6(left - 1e-7L), left, 1.5L, right,
                        RoundToReal6(right + 1e-7L), right + 3}) {
    SCOPED_TRACE(static_cast<double>(x));
    ProgressReporter progress({}, 1);
    const Trajectory curve = TraceCurve(f, {x, 1}, 1e-6L, scale, progress);
    ASSERT_FALSE(curve.fault_at.has_value());
    EXPECT_EQ(std::count(curve.points.begin(), curve.points.end(), curve.start),
              1);
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
      EXPECT_LT(curve.points[i - 1].x, curve.points[i].x) << i;
    }
    // The step beyond an edge is kept where it shows in another pixel.
    const long double pixel_or_so = (right - left) / 100;
    EXPECT_LE(curve.points.front().x, left + pixel_or_so);
    EXPECT_GE(curve.points.back().x, right - pixel_or_so);
  }
}

TEST(SolveTest, FaultEndsOnlyItsOwnSolution) {
  SolveOptions options;
  // 1/x divides by zero at x = 0 only on a curve that reaches it exactly;
  // sqrt(y) is invalid once y is negative: the start below zero faults.
  options.starts = {{1, -1}, {1, 1}};
  const Result run = Solve(MakeProblem("sqrt(y)", 0, 2, 1, 1e-9L), options);
  ASSERT_TRUE(run.ok());
  const Solved& result = *run.solved();
  ASSERT_EQ(result.trajectories.size(), 3u);
  ASSERT_TRUE(result.trajectories[1].fault_at.has_value());
  EXPECT_EQ(result.trajectories[1].fault, real::Fault::InvalidOperation);
  EXPECT_EQ(result.trajectories[1].forward_end, TrajectoryEnd::Fault);
  EXPECT_FALSE(result.trajectories[2].fault_at.has_value());
  EXPECT_GT(result.trajectories[2].points.size(), 10u);
}

TEST(SolveTest, ViewFitsTheAxesAndTracesTheProblemCurveAcrossIt) {
  SolveOptions options;
  options.view = ViewRange{-6, -2, 0, 3};
  const Result run = Solve(DefaultProblem(), options);
  ASSERT_TRUE(run.ok());
  const Solved& result = *run.solved();
  EXPECT_LE(LoadReal6(result.scale.x_axis_min), -6.0L);
  EXPECT_GE(LoadReal6(result.scale.x_axis_max), -2.0L);
  EXPECT_LE(LoadReal6(result.scale.y_axis_min), 0.0L);
  ASSERT_EQ(result.trajectories.size(), 1u);
  const Trajectory& curve = result.trajectories[0];
  for (const TimedPoint& p : curve.points) {
    EXPECT_NEAR(p.y, std::exp(std::sin(p.x)), 1e-6L) << p.x;
  }
  EXPECT_GT(result.plot->point_last, 100);

  // A view 100 000 times narrower than the first one: the curve reaches it
  // from x_min with steps of its own and fills it.
  options.view = ViewRange{-4.00004L, -4, 1.5L, 1.6L};
  const Result narrow_run = Solve(DefaultProblem(), options);
  ASSERT_TRUE(narrow_run.ok());
  const Solved& narrow = *narrow_run.solved();
  const std::vector<TimedPoint>& in_view = narrow.trajectories[0].points;
  ASSERT_GT(in_view.size(), 100u);
  EXPECT_NEAR(in_view[1].x, LoadReal6(narrow.scale.x_axis_min), 1e-9L);
  EXPECT_GE(in_view.back().x, LoadReal6(narrow.scale.x_axis_max));
  for (const TimedPoint& p : in_view) {
    EXPECT_NEAR(p.y, std::exp(std::sin(p.x)), 1e-6L) << p.x;
  }

  options.view = ViewRange{1, 1, 0, 1};
  EXPECT_NE(Solve(DefaultProblem(), options).fault(), nullptr);
}

// A parameter is its value typed in: k*y with k = 0.5 gives the picture of
// 0.5*y bit for bit, and its curve follows exp(x/2) to the accuracy.
TEST(SolveTest, ParameterComputesAsItsValueTypedIn) {
  model::Problem with_parameter = MakeProblem("k*y", 0.0L, 4.0L, 1.0L, 1e-9L);
  with_parameter.parameters = {{"k", StoreReal6(0.5L)}};
  const model::Problem typed = MakeProblem("0.5*y", 0.0L, 4.0L, 1.0L, 1e-9L);
  SolveOptions options;
  options.record_curve_values = true;
  const Result run = Solve(with_parameter, options);
  const Result expected = Solve(typed, options);
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(expected.ok());
  EXPECT_TRUE(SameRecord(*run.solved()->plot, *expected.solved()->plot));
  const std::vector<TimedPoint>& points =
      run.solved()->trajectories.front().points;
  ASSERT_FALSE(points.empty());
  for (const TimedPoint& point : points) {
    EXPECT_NEAR(point.y, std::exp(point.x / 2), 1e-6L * std::exp(point.x / 2))
        << "x = " << static_cast<double>(point.x);
  }
  // Without its value the name is an unknown function, as before.
  with_parameter.parameters.clear();
  ASSERT_NE(Solve(with_parameter).compile_error(), nullptr);
  EXPECT_EQ(Solve(with_parameter).compile_error()->error.kind,
            formula::CompileErrorKind::UnknownFunction);
}

TEST(SolveTest, SlopeAtGivesNothingWhereTheFormulaFaults) {
  const formula::CompileResult compiled = formula::CompileFormula("y/x");
  // x comes before y in the call: at (2, 1) the slope y/x is 1/2, which double holds exactly, so
  // == is enough.
  EXPECT_EQ(SlopeAt(compiled.code, 2, 1), 0.5L);
  EXPECT_FALSE(SlopeAt(compiled.code, 0, 1).has_value());
}

}  // namespace
}  // namespace compute
