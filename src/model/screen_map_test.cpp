#include "model/screen_map.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "model/axis_scale.h"
#include "model/axis_scale_from_plot.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace model {
namespace {

// A scale made by hand: x_axis_min −1 at 1 pixel per unit, y_axis_min −1 at
// 2 pixels per unit, so exact halves are easy to reach.
AxisScale HandScale() {
  AxisScale scale;
  scale.x_axis_min = real::StoreReal6(-1);
  scale.x_scale = real::StoreReal6(1);
  scale.y_axis_min = real::StoreReal6(-1);
  scale.y_scale = real::StoreReal6(2);
  return scale;
}

TEST(ScreenMapTest, RoundsHalvesToEvenAfterTheProduct) {
  const ScreenMap map(HandScale());
  // (x + 1) × 1 = 0.5, 1.5, 2.5: columns 19 + 0, 2, 2.
  EXPECT_EQ(map.Column(-0.5L), 19);
  EXPECT_EQ(map.Column(0.5L), 21);
  EXPECT_EQ(map.Column(1.5L), 21);
  // (y + 1) × 2 = 0.5, 2.5: rows 438 − 0, 2.
  EXPECT_EQ(map.Row(-0.75L), 438);
  EXPECT_EQ(map.Row(0.25L), 436);
  EXPECT_EQ(PixelColumn(HandScale(), 0.5L), 21);
  EXPECT_EQ(PixelRow(HandScale(), 0.25L), 436);
}

TEST(ScreenMapTest, PixelsFarOutsideFault) {
  const ScreenMap map(HandScale());
  for (long double value :
       {3e9L, -3e9L, std::numeric_limits<long double>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(value));
    EXPECT_THROW(map.Column(value), real::ArithmeticFault);
    EXPECT_THROW(map.Row(value), real::ArithmeticFault);
  }
}

// The clamped offsets round halves away from zero where Column rounds them
// to even, never fault, and read a value that is not a number as 0.
TEST(ScreenMapTest, ClampedOffsetsRoundHalvesAwayFromZero) {
  const ScreenMap map(HandScale());
  const struct {
    long double value;  // x and y alike
    long double column_offset;
    long double row_offset;
  } rows[] = {
      {-1.0L, 0.0L, 0.0L},
      {-0.5L, 1.0L, 1.0L},   // x offset 0.5: Column gives 19 + 0
      {-0.75L, 0.0L, 1.0L},  // y offset 0.5: Row gives 438 − 0
      {-1.5L, -1.0L, -1.0L},
      {1.5L, 3.0L, 5.0L},
      {1e30L, 1e7L, 1e7L},
      {-1e30L, -1e7L, -1e7L},
      {std::numeric_limits<long double>::quiet_NaN(), 0.0L, 0.0L},
      {std::numeric_limits<long double>::infinity(), 1e7L, 1e7L},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.value));
    EXPECT_EQ(map.ClampedColumnOffset(row.value), row.column_offset);
    EXPECT_EQ(map.ClampedRowOffset(row.value), row.row_offset);
  }
}

struct AxisRanges {
  long double x_min, x_max, y_low, y_high;
};

// Every x and y range the tests fit axes to: the default problem, axes
// crossing inside or meeting at an edge, steps from 10^-4 to 10^5, a flat
// solution and a constant one.
constexpr AxisRanges kTestedAxes[] = {
    {-8.0L, 0.0L, 0.37L, 2.7L},    {0.0L, 1.0L, -1.0L, 1.0L},
    {0.0L, 4.0L, -2.0L, 2.0L},     {-1.0L, 3.0L, 0.0L, 3.0L},
    {-3.0L, 7.5L, 100.0L, 900.0L}, {1e-3L, 5e-3L, -2e5L, -1e5L},
    {-50.0L, -10.0L, 0.0L, 0.0L},  {-0.003L, 0.004L, 3.3L, 3.3L},
    {100.0L, 130.0L, 0.5L, 3.0L},  {-1.0L, -0.01L, -3.0L, -0.5L},
    {-13.0L, -1.0L, -7.0L, -2.5L}, {-13.0L, -2.5L, 1200.0L, 1300.0L},
};

// X and Y lead back to their pixel, for every column and row the curves
// reach, and the axis ends land on their columns and rows.
void ExpectRoundTrips(const AxisScale& scale) {
  const ScreenMap map(scale);
  for (int column = kXMinColumn; column <= kXMaxColumn; ++column) {
    ASSERT_EQ(map.Column(map.X(column)), column);
    ASSERT_EQ(ColumnValue(scale, column), map.X(column));
  }
  for (int row = kYMaxRow; row <= kYMinRow; ++row) {
    ASSERT_EQ(map.Row(map.Y(row)), row);
    ASSERT_EQ(RowValue(scale, row), map.Y(row));
  }
  EXPECT_EQ(map.Column(real::LoadReal6(scale.x_axis_min)), kXMinColumn);
  EXPECT_EQ(map.Column(real::LoadReal6(scale.x_axis_max)), kXMaxColumn);
  EXPECT_EQ(map.Row(real::LoadReal6(scale.y_axis_min)), kYMinRow);
  EXPECT_EQ(map.Row(real::LoadReal6(scale.y_axis_max)), kYMaxRow);
}

TEST(ScreenMapTest, PixelToValueToPixelOnEveryTestedAxis) {
  for (const AxisRanges& axes : kTestedAxes) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(axes.x_min) << ".."
                                    << static_cast<double>(axes.x_max) << ", "
                                    << static_cast<double>(axes.y_low) << ".."
                                    << static_cast<double>(axes.y_high));
    auto plot = std::make_unique<PlotData>();
    AxisScale fitted;
    ScaleAxes(real::RoundToReal6(axes.x_min), real::RoundToReal6(axes.x_max),
              real::RoundToReal6(axes.y_low), real::RoundToReal6(axes.y_high),
              fitted, *plot);
    {
      SCOPED_TRACE("fitted");
      ExpectRoundTrips(fitted);
    }
    // The axes a stored picture's labels give back (not every label set
    // reads back; those that do must map the same way).
    if (const std::optional<AxisScale> read = ScaleFromPlot(*plot)) {
      SCOPED_TRACE("read from the labels");
      ExpectRoundTrips(*read);
    }
  }
}

}  // namespace
}  // namespace model
