/*
 * Tests the preparation of an equilibrium search: the box that SearchBoxAround spans from states,
 * and the starts that SearchStarts spreads over a box. The first test compares boxes with limits
 * worked out by hand. The second uses CellOf to sort the starts into grid cells and counts the
 * distinct cells hit, in the whole box and on the face of each pair of variables.
 */
#include "compute/search_box.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace compute {
namespace {

TEST(SearchBoxAroundTest, WidensTheSpannedBoxByATenthEachSide) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    int dimension;
    std::vector<double> states;  // state after state
    std::vector<double> min;
    std::vector<double> max;
  };
  // In the first row variable 0 takes 0 and 20, so its margin is 2 and its side runs from -2 to
  // 22. In the second the lone value -5 gets the margin 5 and runs from -10 to 0. In the fourth
  // only the NaN or infinite component is dropped; the rest of its state still counts.
  const Row rows[] = {
      {"two 3-D states",
       3,
       {0, -10, 5, 20, 10, 45},
       {-2, -12, 1},
       {22, 12, 49}},
      {"one state: sides of ±max(1, |v|)",
       3,
       {0, 0.25, -5},
       {-1, -0.75, -10},
       {1, 1.25, 0}},
      {"a constant variable among moving ones",
       2,
       {1, 3, 2, 3, 3, 3},
       {0.8, 0},
       {3.2, 6}},
      {"values that are not finite are left out",
       2,
       {kNan, 1, 0, kInf, 10, 2},
       {-1, 0.9},
       {11, 2.1}},
      {"no finite value: -1 to 1", 1, {kNan, kInf}, {-1}, {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SearchBox box = SearchBoxAround(row.states, row.dimension);
    ASSERT_EQ(box.Dimension(), row.dimension);
    for (int i = 0; i < row.dimension; ++i) {
      EXPECT_DOUBLE_EQ(box.min[i], row.min[i]) << i;
      EXPECT_DOUBLE_EQ(box.max[i], row.max[i]) << i;
    }
  }
}

// The index of the cell of a grid of `cells` per side that holds `point`.
int CellOf(const SearchBox& box, const std::vector<double>& point, int cells) {
  // Variable 0 ends up as the lowest digit: with 3 cells per side, cell 2 of variable 0 and cell 1
  // of variable 1 give 1 * 3 + 2 = 5.
  int index = 0;
  for (int i = box.Dimension() - 1; i >= 0; --i) {
    const double u = (point[i] - box.min[i]) / (box.max[i] - box.min[i]);
    // A point on the upper edge has u = 1 and would get the digit `cells`, which collides with a
    // neighbouring index, so it is held in the last cell.
    index = index * cells + std::min(cells - 1, static_cast<int>(u * cells));
  }
  return index;
}

TEST(SearchStartsTest, CentreFirstThenStartsThatFillTheBox) {
  struct Row {
    int dimension;
    int cells;  // per side; every cell of the grid must hold a start
    std::size_t count;
  };
  // Up to six variables give 3^n cell centres plus the 256 scattered points; ten give just the
  // centre plus 256. Those 257 starts could not fill even two cells per side, which would be 1024.
  const Row rows[] = {
      {1, 64, 3 + 256}, {2, 8, 9 + 256},   {3, 4, 27 + 256},
      {4, 3, 81 + 256}, {6, 2, 729 + 256}, {10, 1, 1 + 256},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dimension);
    SearchBox box;
    for (int i = 0; i < row.dimension; ++i) {
      // Each side has its own width, 1.5 + 3i, so mixed-up variables would show.
      box.min.push_back(-1.0 - i);
      box.max.push_back(2.0 * i + 0.5);
    }
    const std::vector<std::vector<double>> starts = SearchStarts(box);
    ASSERT_EQ(starts.size(), row.count);
    for (int i = 0; i < row.dimension; ++i) {
      EXPECT_DOUBLE_EQ(starts[0][i], (box.min[i] + box.max[i]) / 2.0);
    }
    std::set<int> cells;
    for (const std::vector<double>& start : starts) {
      ASSERT_EQ(start.size(), static_cast<std::size_t>(row.dimension));
      for (int i = 0; i < row.dimension; ++i) {
        ASSERT_GE(start[i], box.min[i]);
        // The upper bound is strict because the fractions of a side stay below 1: at most 5/6 for
        // a cell centre, and below 1 for a radical inverse.
        ASSERT_LT(start[i], box.max[i]);
      }
      cells.insert(CellOf(box, start, row.cells));
    }
    EXPECT_EQ(cells.size(),
              static_cast<std::size_t>(std::pow(row.cells, row.dimension)));
    // Every pair of variables spans a 4 × 4 grid of its face.
    for (int a = 0; a < row.dimension; ++a) {
      for (int b = a + 1; b < row.dimension; ++b) {
        // Guards against scattered points that line up in two variables, which the coarse grid of
        // a high dimension would not notice.
        const SearchBox face{{box.min[a], box.min[b]},
                             {box.max[a], box.max[b]}};
        std::set<int> face_cells;
        for (const std::vector<double>& start : starts) {
          face_cells.insert(CellOf(face, {start[a], start[b]}, 4));
        }
        EXPECT_EQ(face_cells.size(), 16u) << "variables " << a << ", " << b;
      }
    }
  }
}

}  // namespace
}  // namespace compute
