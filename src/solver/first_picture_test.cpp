/*
 * Runs ComputeFirstPicture on small problems and checks the result, the stored pixels and the
 * solver state it leaves behind. The fixture's plot, scale and state survive from one Run to the
 * next within a test, while each test starts with a new fixture. Problem values are stored as
 * Real6, so expected numbers are rounded the same way before they are compared exactly. MapPoint
 * is also tested alone, with a scale set by hand.
 */
#include "solver/first_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "model/screen_map.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "solver/formula_slope.h"
#include "solver/integration_loop.h"

namespace solver {
namespace {

using real::LoadReal6;
using real::RoundToReal6;
using real::StoreReal6;

// The stored numbers may differ from the decimal arguments: 0.3718, for one, has no finite binary
// form.
model::Problem MakeProblem(std::string formula,
                           long double x_min,
                           long double x_max,
                           long double y_start,
                           long double accuracy) {
  return {std::move(formula), StoreReal6(x_min), StoreReal6(x_max),
          StoreReal6(y_start), StoreReal6(accuracy)};
}

// One computation with its own records, as the application holds them.
class FirstPictureTest : public testing::Test {
 protected:
  RunResult Run(const model::Problem& problem) {
    const formula::CompileResult compiled =
        formula::CompileFormula(problem.formula);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a RunResult.
    EXPECT_TRUE(compiled.ok()) << problem.formula;
    code_ = compiled.code;
    return ComputeFirstPicture(FormulaSlope(code_), InputOf(problem), plot_,
                               scale_, state_);
  }

  // Kept after Run so that a test can evaluate the same compiled formula again.
  formula::CodeField code_;
  model::PlotData plot_;
  model::AxisScale scale_;
  SolverState state_;
};

TEST_F(FirstPictureTest, FaultsNameTheirKindAndThePointReached) {
  using real::Fault;
  // Each row fails within its first step, so the expected point is the problem's own start. In the
  // exp(y) row, for example, the first slope would be exp(100), about 2.7e43.
  struct Row {
    model::Problem problem;
    Fault fault;
    long double x, y;  // before rounding to Real6
  } rows[] = {
      {MakeProblem("1/x", 0, 1, 2.0006L, 1e-9L), Fault::DivisionByZero, 0,
       2.0006L},
      {MakeProblem("sqrt(x)", -1, 1, 0, 1e-9L), Fault::InvalidOperation, -1, 0},
      // Negative accuracy: invalid at the first attempt whose orders differ.
      {MakeProblem("cos(x)*y", -8, 0, 0.3718L, -1e-9L), Fault::InvalidOperation,
       -8, 0.3718L},
      {MakeProblem("exp(y)", 0.5L, 1, 100, 1e-9L), Fault::Overflow, 0.5L, 100},
      // Mend: x + h rounds back to x, the pass would never end.
      {MakeProblem("0", 1e6L, 1e6L + 1e-5L, -12.25L, 1e-9L),
       Fault::StepTooSmall, 1e6L, -12.25L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.problem.formula);
    const RunResult result = Run(row.problem);
    // The optional compares unequal to any Fault when it is empty, so a run that completes also
    // fails here.
    EXPECT_EQ(result.fault, row.fault);
    EXPECT_EQ(result.x, RoundToReal6(row.x));
    EXPECT_EQ(result.y, RoundToReal6(row.y));
  }
}

TEST_F(FirstPictureTest, ScalingFaultNamesTheEndOfTheRangePass) {
  // Mend: a constant solution far from zero cannot be divided into ticks.
  const RunResult result = Run(MakeProblem("0", 0, 1, 1e20L, 1e-9L));
  EXPECT_EQ(result.fault, real::Fault::RangeTooNarrow);
  // Shows that the range pass had reached x_max, which places the fault after it, in the scaling.
  EXPECT_GE(state_.x, 1.0L);
  EXPECT_EQ(result.x, state_.x);
  EXPECT_EQ(result.y, RoundToReal6(1e20L));
}

// A fault, a completed run and another fault follow each other on the same records, so neither
// outcome may disturb the trapping of the next.
TEST_F(FirstPictureTest, EachRunIsTrappedAfresh) {
  EXPECT_EQ(Run(MakeProblem("1/x", 0, 1, 1, 1e-9L)).fault,
            real::Fault::DivisionByZero);
  const RunResult ok = Run(MakeProblem("cos(x)*y", -8, 0, 0.3718L, 1e-9L));
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.fault, std::nullopt);
  EXPECT_GT(plot_.point_last, 100);
  EXPECT_EQ(Run(MakeProblem("sqrt(x)", -1, 1, 0, 1e-9L)).fault,
            real::Fault::InvalidOperation);
}

TEST_F(FirstPictureTest, ZeroSlopeGivesAboutHundredPointsOnOneRow) {
  ASSERT_TRUE(Run(MakeProblem("0", -8, 0, 0.3718L, 1e-9L)).ok());
  // point_last is an index, one less than the number of points. The margin of one either way
  // leaves room for rounding in the summed steps.
  EXPECT_GE(plot_.point_last, 99);
  EXPECT_LE(plot_.point_last, 101);
  const int row = model::PixelRow(scale_, RoundToReal6(0.3718L));
  EXPECT_EQ(plot_.points[0].col, 19);
  for (int i = 0; i <= plot_.point_last; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot_.points[i].row, row);
    if (i > 0) {
      // About a hundred steps of six columns cover some 600 columns; rounding to whole pixels can
      // move each gap by one.
      EXPECT_GE(plot_.points[i].col - plot_.points[i - 1].col, 5);
      EXPECT_LE(plot_.points[i].col - plot_.points[i - 1].col, 7);
    }
  }
}

TEST_F(FirstPictureTest, SteepCurveStopsAtFiveThousandPoints) {
  // A marker in the array's last slot, read back below to show that the run never wrote there.
  plot_.points[model::kMaxPointIndex] = {77, 77};
  // The solution is sin(1000x), about 159 full waves between 0 and 1, so the point limit is
  // reached before x_max.
  ASSERT_TRUE(Run(MakeProblem("1000*cos(1000*x)", 0, 1, 0, 1e-4L)).ok());
  EXPECT_EQ(plot_.point_last, model::kMaxRunPoints - 1);
  EXPECT_LT(state_.x, 1.0L);  // ended early, without a message
  EXPECT_EQ(plot_.points[model::kMaxPointIndex], (model::PlotPoint{77, 77}));
  for (int i = 1; i <= plot_.point_last; ++i) {
    // Neighbours must differ, since a step that stays on the same pixel adds no point.
    ASSERT_NE(plot_.points[i], plot_.points[i - 1]) << i;
  }
}

// Both passes visit the same points, and the stored pixels follow the
// exact solution exp(sin x) mapped with the same scale.
TEST_F(FirstPictureTest, CurveFollowsTheExactSolution) {
  // The start value must lie on exp(sin x) itself; at x = -8 that is about 0.3718.
  const model::Problem problem =
      MakeProblem("cos(x)*y", -8, 0, std::exp(std::sin(-8.0L)), 1e-9L);
  ASSERT_TRUE(Run(problem).ok());

  // Walks the integration again with the scale the run has left in scale_, building the list of
  // pixels independently of the sampling pass.
  const IntegrationInput input = InputOf(problem);
  auto f = [this](long double x, long double y) {
    return formula::EvaluateFormula(code_, x, y);
  };
  SolverState state;
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = StartStep(input);
  // The start point is entered by hand because NextPoint yields only the points after it.
  std::vector<model::PlotPoint> expected = {
      MapPoint(scale_, input.x_min, input.y_start)};
  do {
    NextPoint(f, input, state, h);
    const model::PlotPoint point = MapPoint(scale_, state.x, state.y);
    // The computed and the exact y are rounded to pixels separately, so a tiny difference near a
    // pixel boundary can put them one row apart.
    EXPECT_LE(std::abs(point.row -
                       model::PixelRow(scale_, std::exp(std::sin(state.x)))),
              1)
        << static_cast<double>(state.x);
    // Compared with the last kept pixel only, so a curve may return to an earlier pixel and have
    // it stored again.
    if (point != expected.back()) {
      expected.push_back(point);
    }
  } while (state.x < input.x_max);

  ASSERT_EQ(plot_.point_last + 1u, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(plot_.points[i], expected[i]) << i;
  }
  // Exact equality holds only if both walks took the same steps with the same rounding.
  EXPECT_EQ(state.x, state_.x);
}

TEST_F(FirstPictureTest, SamplingFaultKeepsTheOldPointCount) {
  const IntegrationInput input = InputOf(MakeProblem("0", 0, 1, 1, 1e-9L));
  int calls = 0;
  int range_pass_calls = -1;
  // Fails at the third attempt of the second pass.
  auto f = [&](long double, long double) -> long double {
    ++calls;
    if (range_pass_calls >= 0 && calls > range_pass_calls + 12) {
      real::RaiseFault(real::Fault::DivisionByZero);
    }
    return 0.0L;
  };
  IntegrateRange(f, input, state_);
  range_pass_calls = calls;
  calls = 0;
  range_pass_calls = 0;

  plot_.point_last = 1234;
  const RunResult result = ComputeFirstPicture(f, input, plot_, scale_, state_);
  EXPECT_EQ(result.fault, real::Fault::DivisionByZero);
  EXPECT_EQ(plot_.point_last, 1234);
  // The throwing attempt does not move the state: two steps of a hundredth of the interval were
  // completed, leaving x near 0.02. The step is rounded before doubling, as in the integration.
  EXPECT_EQ(state_.x, RoundToReal6(RoundToReal6(0.01L) * 2));
  EXPECT_EQ(result.x, state_.x);
}

TEST(MapPointTest, CoordinateBeyondItsFieldFaults) {
  model::AxisScale scale;
  scale.x_axis_min = StoreReal6(0);
  scale.x_scale = StoreReal6(600);
  scale.y_axis_min = StoreReal6(0);
  scale.y_scale = StoreReal6(420);
  // Matches column 19 + 600 · 1 = 619 and row 438 − 420 · 1 = 18.
  EXPECT_EQ(MapPoint(scale, 1, 1), (model::PlotPoint{619, 18}));
  struct Row {
    long double x;
    long double y;
  } rows[] = {{200, 0}, {-1, 0}, {0, 2}, {0, -200}, {1e10L, 0}};
  // By the same mapping the columns would be 120019 and -581, the rows -402 and 84438, and the
  // last column about 6e12: too large or negative, in both coordinates.
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.x) << ","
                                    << static_cast<double>(row.y));
    try {
      MapPoint(scale, row.x, row.y);
      // Reached only if MapPoint returns. An exception of another type passes the handler below
      // and fails the test as well.
      ADD_FAILURE() << "no fault";
    } catch (const real::ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), real::Fault::InvalidOperation);
    }
  }
}

}  // namespace
}  // namespace solver
