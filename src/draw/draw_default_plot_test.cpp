// The picture of the built-in default problem, computed by the real run and
// compared with the golden PNG: the whole way from formula to pixels.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bgi/png/golden.h"
#include "compute/solve.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "model/problem.h"

namespace draw {
namespace {

TEST(DrawDefaultPlotTest, DefaultProblemMatchesGolden) {
  model::Problem problem;
  model::SetDefaults(problem);
  const compute::Result run = compute::Solve(problem);
  ASSERT_TRUE(run.ok());

  bgi::Framebuffer screen;
  DrawPlot(*run.solved()->plot, problem.formula, testing::GermanBand(), screen);
  EXPECT_TRUE(bgi::MatchesGolden(
      screen, std::string(DGLPLOT_DRAW_TESTDATA) + "/golden/default_plot.png"));
}

}  // namespace
}  // namespace draw
