#include "model/axis_scale_from_plot.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/real6.h"

namespace model {
namespace {

using real::LoadReal6;

// A stored picture's axes read back equal the axes the computation fitted
// (up to the last bits its additions leave), for ranges of every sign, size
// and label form; labels that cannot tell their ticks apart read as nothing.
TEST(ScaleFromPlotTest, ReadsBackTheFittedAxes) {
  const struct {
    long double x_min, x_max, y_low, y_high;
    bool readable;
  } rows[] = {
      {-8.0L, 0.0L, 0.37L, 2.7L, true},     // the default problem
      {0.0L, 1.0L, -1.0L, 1.0L, true},      // axes crossing inside
      {-3.0L, 7.5L, 100.0L, 900.0L, true},  // y far from zero
      {1e-3L, 5e-3L, -2e5L, -1e5L, true},   // tiny steps, negative y
      {-50.0L, -10.0L, 0.0L, 0.0L, true},   // flat solution: two y steps
      // Ticks 20 apart all labelled " 1.2E+03" or " 1.3E+03".
      {1200.0L, 1300.0L, 3.0L, 3.5L, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x_min << ".." << row.x_max << ", "
                                    << row.y_low << ".." << row.y_high);
    auto plot = std::make_unique<PlotData>();
    AxisScale fitted;
    ScaleAxes(row.x_min, row.x_max, row.y_low, row.y_high, fitted, *plot);
    const std::optional<AxisScale> read = ScaleFromPlot(*plot);
    ASSERT_EQ(read.has_value(), row.readable);
    if (!read) {
      continue;
    }
    const double x_tolerance =
        1e-9 * static_cast<double>(LoadReal6(fitted.x_step));
    const double y_tolerance =
        1e-9 * static_cast<double>(LoadReal6(fitted.y_step));
    EXPECT_EQ(LoadReal6(read->x_step), LoadReal6(fitted.x_step));
    EXPECT_EQ(LoadReal6(read->y_step), LoadReal6(fitted.y_step));
    EXPECT_NEAR(LoadReal6(read->x_axis_min), LoadReal6(fitted.x_axis_min),
                x_tolerance);
    EXPECT_NEAR(LoadReal6(read->x_axis_max), LoadReal6(fitted.x_axis_max),
                x_tolerance);
    EXPECT_NEAR(LoadReal6(read->y_axis_min), LoadReal6(fitted.y_axis_min),
                y_tolerance);
    EXPECT_NEAR(LoadReal6(read->y_axis_max), LoadReal6(fitted.y_axis_max),
                y_tolerance);
    // Every tick lands on the same pixel.
    for (int k = 0; k <= plot->x_label_last; ++k) {
      const long double x =
          LoadReal6(fitted.x_axis_min) + (k + 1) * LoadReal6(fitted.x_step);
      EXPECT_EQ(PixelColumn(*read, x), PixelColumn(fitted, x));
    }
  }
}

TEST(ScaleFromPlotTest, RefusesLabelsThatDoNotFitTheAxes) {
  auto fitted = std::make_unique<PlotData>();
  AxisScale scale;
  ScaleAxes(-8.0L, 0.0L, 0.37L, 2.7L, scale, *fitted);
  const struct {
    const char* name;
    void (*damage)(PlotData&);
  } rows[] = {
      {"not a number", [](PlotData& p) { p.x_labels[1].Assign("abc"); }},
      {"falling", [](PlotData& p) { p.y_labels[1].Assign("-9.0E+00"); }},
      {"one label only", [](PlotData& p) { p.x_label_last = 0; }},
      {"past the slots", [](PlotData& p) { p.y_label_last = 12; }},
      {"spacing disagrees",
       [](PlotData& p) { p.axis_geometry[kXTickSpacing] = 40; }},
      {"all zero", [](PlotData& p) { p = PlotData(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto plot = std::make_unique<PlotData>(*fitted);
    row.damage(*plot);
    EXPECT_FALSE(ScaleFromPlot(*plot).has_value());
  }
}

}  // namespace
}  // namespace model
