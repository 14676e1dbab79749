#include "draw/draw_layers.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "bgi/framebuffer.h"
#include "draw/draw_plot.h"
#include "draw/framebuffer_canvas.h"
#include "draw/german_band_for_test.h"
#include "model/axis_scale.h"
#include "model/screen_map.h"

namespace draw {
namespace {

// x from 0 to 4 and y from 0 to 2, fitted as for a computed picture: 150
// pixels per unit x, 210 per unit y, so a slope of 1 is steeper than 45°.
struct Picture {
  std::unique_ptr<model::PlotData> plot = std::make_unique<model::PlotData>();
  model::AxisScale scale{};
  Picture(long double x_min = 0,
          long double x_max = 4,
          long double y_low = 0,
          long double y_high = 2) {
    model::ScaleAxes(x_min, x_max, y_low, y_high, scale, *plot);
  }
};

int CountColour(const bgi::Framebuffer& screen, std::uint8_t colour) {
  int n = 0;
  for (std::uint8_t pixel : screen.Pixels()) {
    n += pixel == colour;
  }
  return n;
}

// Pixels of `colour` outside columns 19..619 and rows 18..439.
int CountOutsidePlot(const bgi::Framebuffer& screen, std::uint8_t colour) {
  int n = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const bool inside = x >= 19 && x <= 619 && y >= 18 && y <= 439;
      n += !inside && screen.GetPixel(x, y) == colour;
    }
  }
  return n;
}

TEST(DrawSlopeFieldTest, OneSegmentPerCellAlongTheScreenSlope) {
  Picture picture;
  ASSERT_EQ(real::LoadReal6(picture.scale.x_scale), 150.0L);
  ASSERT_EQ(real::LoadReal6(picture.scale.y_scale), 210.0L);
  struct Row {
    long double f;
    int dx;  // pixels right and up from the centre of the first cell, at
    int dy;  // half the segment length, rounded
  } rows[] = {
      {0, 9, 0}, {150.0L / 210, 6, 6}, {-150.0L / 210, 6, -6}, {1e30L, 0, 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.f));
    bgi::Framebuffer screen;
    FramebufferCanvas canvas(screen);
    canvas.SetColour(7);
    DrawSlopeField(
        picture.scale, [&](auto, auto) { return row.f; }, canvas);
    EXPECT_EQ(canvas.GetColour(), 7);
    // The first cell's centre is at (34, 33): 30 × 28 pixel cells.
    EXPECT_EQ(screen.GetPixel(34, 33), kFieldColour);
    EXPECT_EQ(screen.GetPixel(34 + row.dx, 33 - row.dy), kFieldColour);
    EXPECT_EQ(screen.GetPixel(34 - row.dx, 33 + row.dy), kFieldColour);
    EXPECT_EQ(CountOutsidePlot(screen, kFieldColour), 0);
    const int per_segment = row.dx == 0 || row.dy == 0 ? 19 : 13;
    EXPECT_EQ(CountColour(screen, kFieldColour),
              kFieldColumns * kFieldRows * per_segment);
  }
}

TEST(DrawSlopeFieldTest, FaultsAndNonFiniteSlopesLeaveTheirCellEmpty) {
  Picture picture;
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  // f faults left of x = 2 and is infinite or NaN above y = 1.
  DrawSlopeField(
      picture.scale,
      [](long double x, long double y) -> std::optional<long double> {
        if (x < 2) {
          return std::nullopt;
        }
        if (y > 1) {
          return x < 3 ? INFINITY : NAN;
        }
        return 0.0L;
      },
      canvas);
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 480; ++y) {
      ASSERT_NE(screen.GetPixel(x, y), kFieldColour) << x << ", " << y;
    }
  }
  for (int y = 0; y < 229; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_NE(screen.GetPixel(x, y), kFieldColour) << x << ", " << y;
    }
  }
  EXPECT_GT(CountColour(screen, kFieldColour), 0);
}

TEST(DrawCurveTest, DotsFallOnTheirPlotPixels) {
  Picture picture(-1, 3, -1, 1);
  std::vector<model::Point> points;
  for (int k = 0; k <= 400; ++k) {
    const long double x = -1 + k / 100.0L;
    points.push_back({x, 0.9L * std::sin(2 * x)});
  }
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawCurve(picture.scale, points, false, 12, canvas);
  for (const model::Point& point : points) {
    EXPECT_EQ(screen.GetPixel(model::PixelColumn(picture.scale, point.x),
                              model::PixelRow(picture.scale, point.y)),
              12);
  }
}

TEST(DrawCurveTest, ClipsDotsAndLinesToThePlotArea) {
  Picture picture;
  // Far outside, huge, infinite and NaN values beside a visible point.
  const std::vector<model::Point> points = {
      {-1e300L, 1}, {-5, 0}, {1, 1}, {2, 1e30L},        {3, INFINITY},
      {NAN, 1},     {3, 1},  {9, 8}, {1e4000L, 1e4000L}};
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines);
    bgi::Framebuffer screen;
    FramebufferCanvas canvas(screen);
    DrawCurve(picture.scale, points, lines, 10, canvas);
    EXPECT_EQ(CountOutsidePlot(screen, 10), 0);
    EXPECT_EQ(screen.GetPixel(model::PixelColumn(picture.scale, 1),
                              model::PixelRow(picture.scale, 1)),
              10);
    // The line from (1, 1) at (169, 228) to (-5, 0) at (-731, 438) leaves
    // through the left edge 35 rows lower; the one from (3, 1) at (469, 228)
    // to (9, 8) at (1369, -1242) through row 18 at column 469 + 128.6.
    EXPECT_EQ(screen.GetPixel(19, 263), lines ? 10 : 0);
    EXPECT_EQ(screen.GetPixel(598, 18), lines ? 10 : 0);
    EXPECT_EQ(screen.GetPixel(599, 17), 0);
  }
}

TEST(DrawCurveTest, JoinedPointsLeaveNoGaps) {
  Picture picture;
  const std::vector<model::Point> points = {{0.5L, 0.1L}, {3.5L, 1.9L}};
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawCurve(picture.scale, points, true, 13, canvas);
  const int left = model::PixelColumn(picture.scale, 0.5L);
  const int right = model::PixelColumn(picture.scale, 3.5L);
  for (int x = left; x <= right; ++x) {
    int in_column = 0;
    for (int y = 0; y < 480; ++y) {
      in_column += screen.GetPixel(x, y) == 13;
    }
    EXPECT_EQ(in_column, 1) << x;
  }
}

// A picture with a curve through the middle of the plot area.
std::unique_ptr<model::PlotData> PlotWithCurve(const Picture& picture) {
  auto plot = std::make_unique<model::PlotData>(*picture.plot);
  int k = 0;
  for (int col = 19; col <= 619; ++col, ++k) {
    plot->points[static_cast<std::size_t>(k)] = {
        static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(229)};
  }
  plot->point_last = static_cast<std::uint16_t>(k - 1);
  return plot;
}

TEST(DrawLayeredPlotTest, WithoutLayersItIsDrawPlot) {
  Picture picture;
  auto plot = PlotWithCurve(picture);
  bgi::Framebuffer plain;
  DrawPlot(*plot, "y", testing::GermanBand(), plain);
  bgi::Framebuffer layered;
  FramebufferCanvas canvas(layered);
  DrawLayeredPlot(*plot, "y", testing::GermanBand(), picture.scale, {}, canvas);
  EXPECT_TRUE(plain == layered);
}

TEST(DrawLayeredPlotTest, FieldUnderCurvesAndAddedCurvesOnTop) {
  Picture picture;
  auto plot = PlotWithCurve(picture);
  PictureLayers layers;
  layers.layers.field = true;
  layers.slope = [](long double, long double) { return 0.0L; };
  // Along the row of the field's eighth grid row (row 229 = 19 + 7.5 × 28).
  const long double y = (438 - 229) / 210.0L;
  layers.added = {{{0.1L, y}, {0.2L, y}}, {{0.1L, 0.5L}}};
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawLayeredPlot(*plot, "y", testing::GermanBand(), picture.scale, layers,
                  canvas);
  // The field's segment at (34, 229) lies under the curve row, which lies
  // under the first added curve.
  EXPECT_EQ(screen.GetPixel(44, 229), kCurveColour);
  EXPECT_EQ(screen.GetPixel(model::PixelColumn(picture.scale, 0.1L), 229),
            AddedCurveColour(0));
  EXPECT_EQ(screen.GetPixel(model::PixelColumn(picture.scale, 0.1L),
                            model::PixelRow(picture.scale, 0.5L)),
            AddedCurveColour(1));
  EXPECT_EQ(screen.GetPixel(34, 33), kFieldColour);
}

TEST(DrawLayeredPlotTest, IsoclinesOverTheFieldUnderTheCurves) {
  Picture picture;
  auto plot = PlotWithCurve(picture);
  PictureLayers layers;
  layers.layers.field = true;
  layers.layers.isoclines = true;
  layers.slope = [](long double, long double) { return 0.0L; };
  // Two vertical isoclines: the nullcline through the field's centres in
  // column 334 (x = 2.1), slope 1 at x = 1 (column 169); both cross the
  // curve's row 229.
  auto vertical = [](long double x) {
    return compute::Polyline{{{x, 0.05L}, {x, 1.95L}}};
  };
  layers.isoclines = {{0.0L, {vertical(2.1L)}}, {1.0L, {vertical(1.0L)}}};
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  canvas.SetColour(7);
  DrawLayeredPlot(*plot, "y", testing::GermanBand(), picture.scale, layers,
                  canvas);
  EXPECT_EQ(screen.GetPixel(334, 117), kNullIsoclineColour);
  EXPECT_EQ(screen.GetPixel(334 - 5, 117), kFieldColour);
  EXPECT_EQ(screen.GetPixel(169, 100), kIsoclineColour);
  EXPECT_EQ(screen.GetPixel(334, 229), kCurveColour);
  EXPECT_EQ(screen.GetPixel(169, 229), kCurveColour);

  // Without the flag they are not drawn.
  layers.layers.isoclines = false;
  bgi::Framebuffer without;
  FramebufferCanvas plain(without);
  DrawLayeredPlot(*plot, "y", testing::GermanBand(), picture.scale, layers,
                  plain);
  EXPECT_EQ(CountColour(without, kIsoclineColour), 0);
  EXPECT_EQ(without.GetPixel(334, 117), kFieldColour);
}

// Sixteen added solutions and the problem's curve: seventeen colours on the
// picture, one per curve.
TEST(DrawLayeredPlotTest, SixteenAddedCurvesShowSeventeenColours) {
  Picture picture;
  auto plot = PlotWithCurve(picture);
  PictureLayers layers;
  layers.layers.lines = true;
  for (int k = 0; k < 16; ++k) {
    const long double y = 0.1L + 0.1L * k;
    layers.added.push_back({{0.2L, y}, {3.8L, y}});
  }
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawLayeredPlot(*plot, "y", testing::GermanBand(), picture.scale, layers,
                  canvas);
  std::set<std::uint8_t> curve_colours;
  for (const std::uint8_t pixel : screen.Pixels()) {
    if (pixel == kCurveColour || pixel >= bgi::kFirstCurveColour) {
      curve_colours.insert(pixel);
    }
  }
  EXPECT_EQ(curve_colours.size(), 17u);
  for (int k = 0; k < 16; ++k) {
    const long double y = 0.1L + 0.1L * k;
    EXPECT_EQ(screen.GetPixel(300, model::PixelRow(picture.scale, y)),
              AddedCurveColour(k))
        << k;
  }
}

TEST(AddedCurveColourTest, NeverTheCurveOrLineColoursAndRepeatsAfterSixteen) {
  for (int k = 0; k < 32; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(AddedCurveColour(k), kCurveColour);
    EXPECT_NE(AddedCurveColour(k), kGridColour);
    EXPECT_NE(AddedCurveColour(k), 0);
    EXPECT_NE(AddedCurveColour(k), kFieldColour);
    EXPECT_EQ(AddedCurveColour(k), AddedCurveColour(k + 16));
    for (int other = 0; other < k % 16; ++other) {
      EXPECT_NE(AddedCurveColour(k), AddedCurveColour(other)) << other;
    }
  }
}

}  // namespace
}  // namespace draw
