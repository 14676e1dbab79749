#include "compute/level_curves.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "real/real6.h"

namespace compute {
namespace {

using real::RoundToReal6;

// F rounded as the evaluator would round it (a Real6 value).
PlaneFunction Rounded(long double (*f)(long double, long double)) {
  // The capture copies the function pointer, so the returned function stays valid after this call
  // ends.
  return [f](long double x, long double y) -> std::optional<long double> {
    return RoundToReal6(f(x, y));
  };
}

int PointCount(const std::vector<Polyline>& lines) {
  int count = 0;
  for (const Polyline& line : lines) {
    count += static_cast<int>(line.points.size());
  }
  return count;
}

TEST(LevelCurvesTest, CrossingsLieOnTheCurveToWorkingPrecision) {
  struct Row {
    const char* name;
    long double (*f)(long double, long double);
    long double level;
    // Takes unrounded values, so the check measures the distance from the true curve; for the
    // circle it is the radius error, not the error of x² + y².
    long double (*residual)(long double, long double);
  };
  const Row rows[] = {
      {"line", [](long double x, long double y) { return 2 * x - 3 * y + 1; },
       0.0L, [](long double x, long double y) { return 2 * x - 3 * y + 1; }},
      {"circle", [](long double x, long double y) { return x * x + y * y; },
       1.0L, [](long double x, long double y) { return std::hypot(x, y) - 1; }},
      {"hyperbola", [](long double x, long double y) { return x * y; }, 0.5L,
       [](long double x, long double y) { return x * y - 0.5L; }},
  };
  const ViewRange view{-2.1L, 2.3L, -1.7L, 1.9L};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Polyline> lines =
        TraceLevelCurves(Rounded(row.f), view, row.level);
    // Without a polyline the loop below would check nothing and still pass.
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(PointCount(lines), 100);
    for (const Polyline& line : lines) {
      for (const model::Point& p : line.points) {
        // ASSERT stops at the first bad point, so a misplaced curve doesn't print a failure for
        // each of its points.
        ASSERT_NEAR(row.residual(p.x, p.y), 0.0L, 1e-10L) << p.x << " " << p.y;
      }
    }
  }
}

TEST(LevelCurvesTest, JoinsOneCurveIntoOnePolyline) {
  const ViewRange view{-2.1L, 2.3L, -1.7L, 1.9L};
  const std::vector<Polyline> line = TraceLevelCurves(
      Rounded([](long double x, long double y) { return 2 * x - 3 * y; }),
      view);
  ASSERT_EQ(line.size(), 1u);
  const std::vector<Polyline> circle = TraceLevelCurves(
      Rounded([](long double x, long double y) { return x * x + y * y; }), view,
      1.0L);
  // Must stop the test on failure, because circle[0] is read next.
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(circle[0].points.front(), circle[0].points.back());  // closed
  // Two branches of a hyperbola are two polylines.
  const std::vector<Polyline> branches = TraceLevelCurves(
      Rounded([](long double x, long double y) { return x * y; }), view, 0.5L);
  EXPECT_EQ(branches.size(), 2u);
}

TEST(LevelCurvesTest, SkipsCellsWhereTheFunctionFaults) {
  // ln(x) = 0 at x = 1; no value left of 0.
  const PlaneFunction ln = [](long double x,
                              long double) -> std::optional<long double> {
    // An empty optional is how a PlaneFunction says it has no value here; logl would give minus
    // infinity at 0 and NaN to the left.
    if (x <= 0.0L) {
      return std::nullopt;
    }
    return RoundToReal6(logl(x));
  };
  const std::vector<Polyline> lines =
      TraceLevelCurves(ln, {-1.3L, 2.1L, -1.0L, 1.0L});
  ASSERT_EQ(lines.size(), 1u);
  for (const model::Point& p : lines[0].points) {
    EXPECT_NEAR(p.x, 1.0L, 1e-11L);
  }
  // This view ends at x = -1, so ln has no value anywhere in it and the result is empty.
  EXPECT_TRUE(TraceLevelCurves(ln, {-3.0L, -1.0L, -1.0L, 1.0L}).empty());
}

TEST(LevelCurvesTest, ACurveAlongGridLinesIsFound) {
  // y = 0 on a row of nodes: F is exactly 0 there.
  const std::vector<Polyline> lines =
      TraceLevelCurves(Rounded([](long double, long double y) { return y; }),
                       {-4.0L, 4.0L, -3.0L, 3.0L});
  // At a node F has neither sign, so a search that needs a strict change of sign between
  // neighbours would find nothing here. The number of polylines is left open.
  ASSERT_FALSE(lines.empty());
  for (const Polyline& line : lines) {
    for (const model::Point& p : line.points) {
      EXPECT_EQ(p.y, 0.0L);
    }
  }
}

// The ring's pass gives the view's pieces unchanged (only their cells are
// counted in the larger grid) and adds the ring's: a curve just below the
// view's bottom edge (y = -1e-13 in a view from 0) shows only there.
TEST(LevelCurvesTest, TheRingKeepsTheViewsPiecesAndAddsItsOwn) {
  const PlaneFunction circle = Rounded(
      [](long double x, long double y) { return x * x + y * y - 1.0L; });
  const ViewRange view{-1.5L, 1.5L, -1.2L, 1.3L};
  const std::vector<LevelSegment> plain = LevelSegments(circle, view);
  const RingedSegments ringed = LevelSegmentsWithRing(circle, view);
  ASSERT_EQ(ringed.inside.size(), plain.size());
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(ringed.inside[k].a, plain[k].a) << k;
    EXPECT_EQ(ringed.inside[k].b, plain[k].b) << k;
  }
  EXPECT_EQ(ringed.all.size(), plain.size());  // the ring holds no piece

  const PlaneFunction below =
      Rounded([](long double, long double y) { return y + 1e-13L; });
  const ViewRange from_zero{0.0L, 1.0L, 0.0L, 1.0L};
  EXPECT_TRUE(LevelSegments(below, from_zero).empty());
  const RingedSegments edge = LevelSegmentsWithRing(below, from_zero);
  EXPECT_TRUE(edge.inside.empty());
  EXPECT_FALSE(edge.all.empty());
}

}  // namespace
}  // namespace compute
