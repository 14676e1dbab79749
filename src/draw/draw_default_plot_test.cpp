// The picture of the built-in default problem, computed by the real run and
// compared with the golden PNG: the whole way from formula to pixels.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bgi/png/golden.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "formula/compile_formula.h"
#include "model/problem.h"
#include "solver/run_computation.h"

namespace draw {
namespace {

TEST(DrawDefaultPlotTest, DefaultProblemMatchesGolden) {
  model::Problem problem;
  model::SetDefaults(problem);
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  ASSERT_TRUE(compiled.ok());

  auto plot = std::make_unique<model::PlotData>();
  model::AxisScale scale{};
  const solver::RunResult run =
      solver::RunComputation(problem, compiled.code, *plot, scale);
  ASSERT_TRUE(run.ok());

  bgi::Framebuffer screen;
  DrawPlot(*plot, problem.formula, testing::GermanBand(), screen);
  EXPECT_TRUE(bgi::MatchesGolden(
      screen, std::string(DGLPLOT_DRAW_TESTDATA) + "/golden/default_plot.png"));
}

}  // namespace
}  // namespace draw
