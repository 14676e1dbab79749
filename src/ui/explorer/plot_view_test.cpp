/*
 * Checks on one scale that pixels survive the way to values and back, and that zooming and panning
 * its range give the expected ends.
 */
#include "ui/explorer/plot_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/axis_scale.h"
#include "model/screen_map.h"

namespace ui {
namespace {

TEST(PlotViewTest, PixelValuesZoomAndPan) {
  auto plot = std::make_unique<model::PlotData>();
  model::AxisScale scale;
  model::ScaleAxes(-8.0L, 0.0L, 0.37L, 2.7L, scale, *plot);
  // Values and pixels map back and forth.
  for (int column : {19, 20, 300, 619}) {
    EXPECT_EQ(model::PixelColumn(scale, model::ColumnValue(scale, column)),
              column);
  }
  for (int row : {18, 200, 438}) {
    EXPECT_EQ(model::PixelRow(scale, model::RowValue(scale, row)), row);
  }
  const compute::ViewRange view = ViewOf(scale);
  EXPECT_EQ(view.x_min, -8.0L);
  EXPECT_EQ(view.x_max, 0.0L);
  // Zooming keeps the point zoomed about in place.
  const compute::ViewRange in = ZoomView(view, -2.0L, 1.0L, 0.5L);
  // The ends lie 6 and 2 away from -2; halved to 3 and 1, they give -5 and -1.
  EXPECT_EQ(in.x_min, -5.0L);
  EXPECT_EQ(in.x_max, -1.0L);
  EXPECT_EQ((in.y_max - in.y_min) * 2.0L, view.y_max - view.y_min);
  const compute::ViewRange back = ZoomView(in, -2.0L, 1.0L, 2.0L);
  EXPECT_EQ(back.x_min, view.x_min);
  EXPECT_EQ(back.x_max, view.x_max);
  const compute::ViewRange right = PanView(view, 1, -1);
  // A quarter of the width 8 is 2, so -8 to 0 becomes -6 to 2.
  EXPECT_EQ(right.x_min, -6.0L);
  EXPECT_EQ(right.x_max, 2.0L);
  // An `up` of -1 lowers both y ends.
  EXPECT_LT(right.y_max, view.y_max);
}

}  // namespace
}  // namespace ui
