#include "compute/isoclines.h"

#include <cmath>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"

namespace compute {
namespace {

formula::CodeField Compiled(const char* formula) {
  formula::CompileResult compiled = formula::CompileFormula(formula);
  EXPECT_FALSE(compiled.error) << formula;
  return std::move(compiled.code);
}

int PointCount(const Isocline& isocline) {
  int count = 0;
  for (const Polyline& line : isocline.curves) {
    count += static_cast<int>(line.points.size());
  }
  return count;
}

TEST(IsoclinesTest, TracesEveryLevelOnItsExactCurve) {
  struct Row {
    const char* formula;
    ViewRange view;
    // How far (x, y) lies off the curve f = c, in y.
    long double (*off)(long double x, long double y, long double c);
  };
  const Row rows[] = {
      {"x+y",
       {-3.1L, 2.7L, -2.3L, 3.3L},
       [](long double x, long double y, long double c) { return y - (c - x); }},
      {"x*y",
       {0.3L, 4.1L, -3.7L, 2.9L},
       [](long double x, long double y, long double c) { return y - c / x; }},
      {"y/x",
       {0.2L, 3.9L, -4.1L, 3.6L},
       [](long double x, long double y, long double c) { return y - c * x; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const formula::CodeField code = Compiled(row.formula);
    const std::vector<Isocline> isoclines = Isoclines(code, row.view);
    ASSERT_EQ(isoclines.size(), kIsoclineSlopes.size());
    for (std::size_t k = 0; k < isoclines.size(); ++k) {
      const Isocline& isocline = isoclines[k];
      SCOPED_TRACE(static_cast<double>(isocline.slope));
      EXPECT_EQ(isocline.slope, kIsoclineSlopes[k]);
      // Each of these levels crosses its view from edge to edge.
      EXPECT_GT(PointCount(isocline), 20);
      for (const Polyline& line : isocline.curves) {
        for (const model::Point& p : line.points) {
          ASSERT_NEAR(row.off(p.x, p.y, isocline.slope), 0.0L, 1e-9L)
              << p.x << " " << p.y;
        }
      }
    }
  }
}

TEST(IsoclinesTest, SkipsWhereTheFormulaFaults) {
  // sqrt(x) has no value left of 0 and rises from 0 to 2 on the right:
  // c = 0 lies on the edge of its domain, c = 0.5 and 1 and 2 are lines
  // x = c², the negative slopes nowhere.
  const formula::CodeField code = Compiled("sqrt(x)");
  const std::vector<Isocline> isoclines =
      Isoclines(code, {-2.3L, 4.1L, -1.7L, 1.9L});
  for (const Isocline& isocline : isoclines) {
    SCOPED_TRACE(static_cast<double>(isocline.slope));
    if (isocline.slope < 0) {
      EXPECT_TRUE(isocline.curves.empty());
      continue;
    }
    for (const Polyline& line : isocline.curves) {
      for (const model::Point& p : line.points) {
        ASSERT_GE(p.x, 0.0L);
        if (isocline.slope > 0) {
          ASSERT_NEAR(p.x, isocline.slope * isocline.slope, 1e-9L);
        }
      }
    }
    if (isocline.slope > 0) {
      EXPECT_GT(PointCount(isocline), 20);
    }
  }
}

TEST(IsoclinesTest, AxesViewIsTheAxesRanges) {
  model::AxisScale scale{};
  scale.x_axis_min = real::StoreReal6(-8);
  scale.x_axis_max = real::StoreReal6(2);
  scale.y_axis_min = real::StoreReal6(-0.5L);
  scale.y_axis_max = real::StoreReal6(3);
  EXPECT_EQ(AxesView(scale), (ViewRange{-8.0L, 2.0L, -0.5L, 3.0L}));
}

}  // namespace
}  // namespace compute
