/*
 * Checks ClipSegment and ClipRect against tables of cases. Each segment row gives the two ends,
 * whether anything stays visible and the exact cut ends expected; the rows cover the four edges,
 * corners, single points, non-finite ends and ends far outside the picture. The row's name is put
 * on the trace, so a failure tells which case it was.
 */
#include "draw/clip_segment.h"

#include <gtest/gtest.h>

#include <limits>

namespace draw {
namespace {

// Ordered comparisons with NaN are false, so an edge test alone would take such a point for
// inside; the row with kNaN covers the separate check for finite ends.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Columns and rows 0..10: slopes of 1 and 1/2 give exact cut points.
constexpr ClipRect kSmall{0, 0, 10, 10};

TEST(ClipSegmentTest, CutsToTheRectangle) {
  const struct {
    const char* name;
    ClipRect rect;
    ScreenPoint a, b;
    bool visible;
    ScreenPoint a_cut, b_cut;  // when visible
  } rows[] = {
      {"inside", kSmall, {1.25L, 2}, {9, 9.75L}, true, {1.25L, 2}, {9, 9.75L}},
      {"on the edges", kSmall, {0, 0}, {10, 10}, true, {0, 0}, {10, 10}},
      {"left of it", kSmall, {-5, 1}, {-1, 9}, false, {}, {}},
      {"right of it", kSmall, {11, 1}, {15, 9}, false, {}, {}},
      {"above it", kSmall, {1, -5}, {9, -1}, false, {}, {}},
      {"below it", kSmall, {1, 11}, {9, 15}, false, {}, {}},
      {"crossing the left edge",
       kSmall,
       {-5, 0},
       {5, 10},
       true,
       {0, 5},
       {5, 10}},
      {"crossing the right edge",
       kSmall,
       {5, 5},
       {15, 10},
       true,
       {5, 5},
       {10, 7.5L}},
      {"crossing the top edge", kSmall, {2, -4}, {6, 4}, true, {4, 0}, {6, 4}},
      {"crossing the bottom edge",
       kSmall,
       {4, 6},
       {8, 14},
       true,
       {4, 6},
       {6, 10}},
      {"crossing two edges",
       kSmall,
       {-10, -10},
       {20, 20},
       true,
       {0, 0},
       {10, 10}},
      {"through a corner", kSmall, {-1, -1}, {1, 1}, true, {0, 0}, {1, 1}},
      {"past a corner", kSmall, {-5, 4}, {4, -5}, false, {}, {}},
      {"a point inside", kSmall, {3, 7}, {3, 7}, true, {3, 7}, {3, 7}},
      {"a point on an edge", kSmall, {10, 4}, {10, 4}, true, {10, 4}, {10, 4}},
      {"a point outside", kSmall, {11, 4}, {11, 4}, false, {}, {}},
      {"a far end point",
       kSmall,
       {5, 5},
       {1e300L, 1e300L},
       true,
       {5, 5},
       {10, 10}},
      {"not a number", kSmall, {kNaN, 5}, {5, 5}, false, {}, {}},
      {"infinitely far", kSmall, {5, 5}, {kInf, 5}, false, {}, {}},
      {"across the picture",
       kPictureRect,
       {-2e9L, 5},
       {2e9L, 5},
       true,
       {0, 5},
       {639, 5}},
      {"down the picture",
       kPictureRect,
       {7, 2e9L},
       {7, -2e9L},
       true,
       {7, 479},
       {7, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScreenPoint a = row.a;
    ScreenPoint b = row.b;
    // The row "past a corner" needs two rounds: (-5, 4) moves to (0, -1), and only then do both
    // ends lie above. A wrong answer here ends the test, since the cut ends would mean nothing.
    ASSERT_EQ(ClipSegment(row.rect, a, b), row.visible);
    if (row.visible) {
      // Compared without tolerance, so an end that was already inside must come back unchanged.
      EXPECT_EQ(a, row.a_cut);
      EXPECT_EQ(b, row.b_cut);
    }
  }
}

TEST(ClipRectTest, ContainsItsEdges) {
  const struct {
    int col, row;
    bool inside;
  } rows[] = {
      {0, 0, true},    {639, 479, true}, {-1, 0, false},
      {640, 0, false}, {0, -1, false},   {0, 480, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.col << ", " << row.row);
    EXPECT_EQ(kPictureRect.Contains(row.col, row.row), row.inside);
  }
}

}  // namespace
}  // namespace draw
