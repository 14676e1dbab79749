#include "compute/continuation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "real/real6.h"

namespace compute {
namespace {

struct Example {
  const char* name;
  std::vector<std::string> variables;
  std::vector<std::string> formulas;
  std::vector<double> start;
  model::Parameters parameters;
  ContinuationOptions options;
};

model::OdeProblem ProblemOf(const Example& example) {
  model::OdeProblem problem;
  problem.variables = example.variables;
  problem.formulas = example.formulas;
  problem.start = example.start;
  problem.t1 = 20.0;
  problem.parameters = example.parameters;
  return problem;
}

Diagram DiagramOf(const Example& example) {
  ContinuationResult result = Continue(ProblemOf(example), example.options);
  EXPECT_TRUE(result.ok());
  return result.ok() ? *result.diagram() : Diagram{};
}

std::vector<SpecialPoint> OfKind(const Diagram& diagram, SpecialKind kind) {
  std::vector<SpecialPoint> found;
  for (const SpecialPoint& point : diagram.special_points) {
    if (point.kind == kind) {
      found.push_back(point);
    }
  }
  return found;
}

model::Parameter Named(const char* name, double value) {
  return {name, real::StoreReal6(value)};
}

ContinuationOptions Vary(const char* name, double from, double to) {
  ContinuationOptions options;
  options.parameter = name;
  options.from = from;
  options.to = to;
  options.cycles = false;
  return options;
}

TEST(ContinuationTest, SaddleNodeHasOneFoldAtZero) {
  const Example example{"fold",      {"x", "y"},         {"r + x^2", "-y"},
                        {-1.0, 0.0}, {Named("r", -1.0)}, Vary("r", -1.0, 1.0)};
  const Diagram diagram = DiagramOf(example);
  ASSERT_EQ(diagram.special_points.size(), 1u);
  const SpecialPoint& fold = diagram.special_points.front();
  EXPECT_EQ(fold.kind, SpecialKind::Fold);
  EXPECT_NEAR(fold.value, 0.0, 1e-8);
  EXPECT_NEAR(fold.state[0], 0.0, 1e-8);
  // Both equilibria x = ±√−r lie on one branch that turns at the fold: the
  // lower one stable, the upper one not.
  ASSERT_EQ(diagram.branches.size(), 1u);
  for (const BranchPoint& point : diagram.branches.front().points) {
    EXPECT_NEAR(point.value + point.state[0] * point.state[0], 0.0, 1e-9);
    if (std::fabs(point.state[0]) > 1e-3) {
      EXPECT_EQ(point.stable, point.state[0] < 0.0);
    }
  }
}

// Where f never vanishes the diagram has no branch: x' = k (its Jacobian
// 0, so Newton's step is none) is no equilibrium at its start for any k.
TEST(ContinuationTest, NoBranchWhereFNeverVanishes) {
  const Example examples[] = {
      {"x' = k",
       {"x"},
       {"k+x*0"},
       {5.0},
       {Named("k", 0.5)},
       Vary("k", 0.5, 1.0)},
      {"x' = k, y' = -y",
       {"x", "y"},
       {"k+x*0", "-y"},
       {5.0, 1.0},
       {Named("k", 0.5)},
       Vary("k", 0.5, 1.0)},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    const Diagram diagram = DiagramOf(example);
    EXPECT_TRUE(diagram.branches.empty());
  }
}

TEST(ContinuationTest, PitchforkHasOneBranchPointAndBothOuterBranches) {
  const Example example{"pitchfork", {"x", "y"},         {"r*x - x^3", "-y"},
                        {0.0, 0.0},  {Named("r", -1.0)}, Vary("r", -1.0, 1.0)};
  const Diagram diagram = DiagramOf(example);
  ASSERT_EQ(diagram.special_points.size(), 1u);
  const SpecialPoint& branch = diagram.special_points.front();
  EXPECT_EQ(branch.kind, SpecialKind::Branch);
  EXPECT_NEAR(branch.value, 0.0, 1e-6);
  bool plus = false;
  bool minus = false;
  for (const Branch& b : diagram.branches) {
    for (const BranchPoint& point : b.points) {
      const double x = point.state[0];
      if (std::fabs(x) > 1e-6) {
        EXPECT_NEAR(x * x, point.value, 1e-9);
        EXPECT_TRUE(point.stable);
      }
      plus = plus || std::fabs(x - 1.0) < 1e-9;
      minus = minus || std::fabs(x + 1.0) < 1e-9;
    }
  }
  EXPECT_TRUE(plus);
  EXPECT_TRUE(minus);
  EXPECT_EQ(diagram.branches.size(), 2u);
}

TEST(ContinuationTest, BrusselatorHasOneHopfAtTwo) {
  const Example example{
      "brusselator", {"x", "y"},        {"1 - (b+1)*x + x^2*y", "b*x - x^2*y"},
      {1.0, 1.0},    {Named("b", 0.5)}, Vary("b", 0.5, 4.0)};
  const Diagram diagram = DiagramOf(example);
  ASSERT_EQ(diagram.special_points.size(), 1u);
  const SpecialPoint& hopf = diagram.special_points.front();
  EXPECT_EQ(hopf.kind, SpecialKind::Hopf);
  EXPECT_NEAR(hopf.value, 2.0, 1e-7);
  EXPECT_NEAR(hopf.frequency, 1.0, 1e-7);
  ASSERT_EQ(diagram.branches.size(), 1u);
  const Branch& branch = diagram.branches.front();
  EXPECT_DOUBLE_EQ(branch.points.front().value, 0.5);
  EXPECT_DOUBLE_EQ(branch.points.back().value, 4.0);
  for (const BranchPoint& point : branch.points) {
    EXPECT_NEAR(point.state[0], 1.0, 1e-9);
    EXPECT_NEAR(point.state[1], point.value, 1e-9);
    if (std::fabs(point.value - 2.0) > 1e-6) {
      EXPECT_EQ(point.stable, point.value < 2.0) << point.value;
    }
  }
}

TEST(ContinuationTest, BrusselatorCyclesAreStableAndBornWithPeriodTwoPi) {
  Example example{
      "brusselator", {"x", "y"},        {"1 - (b+1)*x + x^2*y", "b*x - x^2*y"},
      {1.0, 1.0},    {Named("b", 0.5)}, Vary("b", 0.5, 4.0)};
  example.options.cycles = true;
  const Diagram diagram = DiagramOf(example);
  ASSERT_EQ(diagram.branches.size(), 2u);
  const Branch& cycles = diagram.branches[1];
  ASSERT_EQ(cycles.kind, BranchKind::Cycles);
  ASSERT_GT(cycles.points.size(), 10u);
  // Born at the Hopf point with period 2π/ω = 2π; the supercritical
  // cycles lie beyond it, stable, their period rising from 2π.
  EXPECT_NEAR(cycles.points[0].value, 2.0, 1e-7);
  EXPECT_NEAR(cycles.points[0].period, 2.0 * M_PI, 1e-6);
  EXPECT_NEAR(cycles.points[1].period, 2.0 * M_PI, 0.05 * 2.0 * M_PI);
  for (std::size_t k = 1; k < cycles.points.size(); ++k) {
    const BranchPoint& point = cycles.points[k];
    SCOPED_TRACE(point.value);
    EXPECT_GT(point.value, 2.0);
    EXPECT_TRUE(point.stable);
    EXPECT_GT(point.period, cycles.points[k - 1].period);
    EXPECT_LT(point.min[0], 1.0);
    EXPECT_GT(point.max[0], 1.0);
  }
  EXPECT_EQ(cycles.last_end, BranchEnd::Range);
  EXPECT_DOUBLE_EQ(cycles.points.back().value, 4.0);
}

TEST(ContinuationTest, LorenzHasABranchPointAtOneAndHopfPoints) {
  const Example example{"lorenz",
                        {"x", "y", "z"},
                        {"s*(y - x)", "x*(rho - z) - y", "x*y - beta*z"},
                        {1.0, 1.0, 1.0},
                        {Named("s", 10.0),
                         Named("rho", 0.5),
                         {"beta", real::StoreReal6(8.0L / 3.0L)}},
                        Vary("rho", 0.5, 30.0)};
  model::OdeProblem problem = ProblemOf(example);
  // β exactly 8/3, not its Real6.
  problem.formulas[2] = "x*y - 8/3*z";
  problem.parameters.pop_back();
  ContinuationResult result = Continue(problem, example.options);
  ASSERT_TRUE(result.ok());
  const Diagram& diagram = *result.diagram();
  const std::vector<SpecialPoint> branch = OfKind(diagram, SpecialKind::Branch);
  ASSERT_EQ(branch.size(), 1u);
  EXPECT_NEAR(branch.front().value, 1.0, 1e-6);
  const std::vector<SpecialPoint> hopf = OfKind(diagram, SpecialKind::Hopf);
  ASSERT_EQ(hopf.size(), 2u);  // one on each of C+ and C-
  for (const SpecialPoint& point : hopf) {
    EXPECT_NEAR(point.value, 470.0 / 19.0, 1e-6);
  }
  EXPECT_TRUE(OfKind(diagram, SpecialKind::Fold).empty());
}

}  // namespace
}  // namespace compute
