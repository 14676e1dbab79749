#include "draw/draw_plot.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bgi/png/golden.h"
#include "draw/german_band_for_test.h"

namespace draw {
namespace {

constexpr std::uint8_t kBlack = bgi::kBlack;
constexpr std::uint8_t kWhite = bgi::kWhite;
constexpr std::uint8_t kYellow = bgi::kYellow;

std::string GoldenPath(const std::string& name) {
  return std::string(DGLPLOT_DRAW_TESTDATA) + "/golden/" + name;
}

void SetGeometry(model::PlotData& plot, std::array<std::uint16_t, 8> geometry) {
  plot.axis_geometry = geometry;
}

// The picture of x from −1 to 3 and y from −1 to 1, as axis scaling lays it
// out: y-axis at column 169, x-axis at row 228, 150 pixels between x ticks
// and 105 between y ticks. The curve is y = 0.9 sin(2x) on every column.
std::unique_ptr<model::PlotData> HandMadePlot() {
  auto plot = std::make_unique<model::PlotData>();
  SetGeometry(*plot, {19, 228, 619, 169, 19, 439, 150, 105});
  plot->x_label_last = 3;
  plot->y_label_last = 3;
  const char* x_labels[] = {"", " 1.0E+00", " 2.0E+00", " 3.0E+00"};
  const char* y_labels[] = {"-5.0E-01", "", " 5.0E-01", " 1.0E+00"};
  for (int i = 0; i < 4; ++i) {
    plot->x_labels[static_cast<std::size_t>(i)].Assign(x_labels[i]);
    plot->y_labels[static_cast<std::size_t>(i)].Assign(y_labels[i]);
  }
  int k = 0;
  for (int col = 19; col <= 619; ++col, ++k) {
    const double x = -1.0 + (col - 19) / 150.0;
    const double y = 0.9 * std::sin(2.0 * x);
    plot->points[static_cast<std::size_t>(k)] = {
        static_cast<std::uint16_t>(col),
        static_cast<std::uint16_t>(438 - std::lround((y + 1.0) * 210.0))};
  }
  plot->point_last = static_cast<std::uint16_t>(k - 1);
  return plot;
}

// A plot with the axes of HandMadePlot and a single curve point at (x, y).
std::unique_ptr<model::PlotData> AxesOnly(int x = 300, int y = 100) {
  auto plot = HandMadePlot();
  plot->point_last = 0;
  plot->points[0] = {static_cast<std::uint16_t>(x),
                     static_cast<std::uint16_t>(y)};
  return plot;
}

bgi::Framebuffer Draw(const model::PlotData& plot,
                      std::string_view formula = "cos(x)*y",
                      const BandTexts& band = testing::GermanBand()) {
  bgi::Framebuffer screen;
  DrawPlot(plot, formula, band, screen);
  return screen;
}

// True when every pixel of `text` written at (x, y) is white on `screen`.
::testing::AssertionResult HasText(const bgi::Framebuffer& screen,
                                   int x,
                                   int y,
                                   std::string_view text) {
  bgi::Framebuffer alone;
  alone.OutTextXY(x, y, text);
  for (int row = y; row < y + 8; ++row) {
    for (int col = x; col < x + 8 * static_cast<int>(text.size()); ++col) {
      if (alone.GetPixel(col, row) != kBlack &&
          screen.GetPixel(col, row) != kWhite) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y
               << ") lacks pixel (" << col << ", " << row << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DrawPlotTest, FrameAndStatusBand) {
  const bgi::Framebuffer screen = Draw(*AxesOnly());
  for (const auto& [x, y] : {std::pair{0, 0},
                             {639, 0},
                             {0, 479},
                             {639, 479},
                             {320, 0},
                             {0, 300},
                             {639, 300},
                             {320, 479},
                             {1, 459},
                             {638, 459},
                             {485, 460},
                             {485, 478}}) {
    EXPECT_EQ(screen.GetPixel(x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(screen.GetPixel(485, 458), kBlack);
  EXPECT_EQ(screen.GetPixel(1, 458), kBlack);
  EXPECT_EQ(screen.GetPixel(1, 460), kBlack);
  EXPECT_TRUE(HasText(screen, 500, 466, "Weiter mit <ESC>"));
  EXPECT_TRUE(HasText(screen, 15, 466, "dy/dx = cos(x)*y"));
  EXPECT_EQ(screen.GetColour(), kWhite) << "the current colour stays";

  // The band's texts are the caller's.
  const bgi::Framebuffer english =
      Draw(*AxesOnly(), "cos(x)*y", {"y' = ", "Continue: <ESC>"});
  EXPECT_TRUE(HasText(english, 500, 466, "Continue: <ESC>"));
  EXPECT_TRUE(HasText(english, 15, 466, "y' = cos(x)*y"));
  EXPECT_FALSE(HasText(english, 500, 466, "Weiter mit <ESC>"));
}

TEST(DrawPlotTest, LongFormulaRunsOverTheHint) {
  // 8 + 60 characters from column 15 run to column 558, across the divider
  // at 485 and over the hint from 500 on; both texts are there.
  const std::string formula(60, '1');
  const bgi::Framebuffer screen = Draw(*AxesOnly(), formula);
  EXPECT_TRUE(HasText(screen, 15, 466, "dy/dx = " + formula));
  EXPECT_TRUE(HasText(screen, 500, 466, "Weiter mit <ESC>"));
  // The longest formula is cut with its prefix to 255 characters; most of it
  // lies right of the screen and is clipped.
  const bgi::Framebuffer longest = Draw(*AxesOnly(), std::string(300, 'W'));
  EXPECT_TRUE(HasText(longest, 15, 466, "dy/dx = WWWWWWWWW"));
}

TEST(DrawPlotTest, ASystemsEquationIsCutBeforeTheHint) {
  // 58 characters of 8 pixels fit between column 15 and the divider at 485.
  const std::string fits(58, 'x');
  const std::string longer = fits + "y";
  struct Row {
    std::string equation;
    BandTexts band;
    std::string expected;
  } rows[] = {
      {"dx/dt = y, dy/dt = -x",
       {"", "Weiter mit <ESC>"},
       "dx/dt = y, dy/dt = -x"},
      {fits, {"", "Weiter mit <ESC>"}, fits},
      {longer, {"", "Weiter mit <ESC>"}, std::string(55, 'x') + "..."},
      {longer, {"", ""}, longer},  // no hint: the whole band
      {fits, {"t: ", "Weiter mit <ESC>"}, std::string(52, 'x') + "..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(FittedBandEquation(row.equation, row.band), row.expected);
  }
}

TEST(DrawPlotTest, AxesTicksAndLabelsForXFromMinusOneToThree) {
  const bgi::Framebuffer screen = Draw(*AxesOnly());
  // The axes, end points included.
  for (const auto& [x, y] : {std::pair{19, 228},
                             {619, 228},
                             {169, 19},
                             {169, 439},
                             {400, 228},
                             {169, 300}}) {
    EXPECT_EQ(screen.GetPixel(x, y), kWhite) << x << "," << y;
  }
  EXPECT_TRUE(HasText(screen, 599, 218, "x"));
  EXPECT_TRUE(HasText(screen, 159, 29, "y"));

  // x ticks at 169 (on the y-axis), 319 and 469, none at 619.
  for (const int p : {169, 319, 469}) {
    EXPECT_EQ(screen.GetPixel(p, 225), kWhite) << p;
    EXPECT_EQ(screen.GetPixel(p, 231), kWhite) << p;
  }
  EXPECT_EQ(screen.GetPixel(619, 225), kBlack);
  EXPECT_EQ(screen.GetPixel(619, 231), kBlack);
  EXPECT_EQ(screen.GetPixel(320, 225), kBlack);
  EXPECT_TRUE(HasText(screen, 289, 236, " 1.0E+00"));
  EXPECT_TRUE(HasText(screen, 439, 236, " 2.0E+00"));

  // y ticks at 334, 228 (snapped from 229 onto the x-axis) and 123, with
  // their labels right of the axis; none near the top.
  for (const int q : {334, 228, 123}) {
    EXPECT_EQ(screen.GetPixel(166, q), kWhite) << q;
    EXPECT_EQ(screen.GetPixel(172, q), kWhite) << q;
  }
  EXPECT_EQ(screen.GetPixel(172, 229), kBlack);
  EXPECT_EQ(screen.GetPixel(172, 18), kBlack);
  EXPECT_TRUE(HasText(screen, 177, 331, "-5.0E-01"));
  EXPECT_TRUE(HasText(screen, 177, 120, " 5.0E-01"));
  EXPECT_FALSE(HasText(screen, 177, 15, " 1.0E+00"))
      << "the label of the axis end is never drawn";
}

TEST(DrawPlotTest, YLabelsMoveLeftOfAnAxisFarRight) {
  struct Row {
    int y_axis_col;
    int label_x;
  };
  // An 8-character label left of the axis starts 70 pixels before it, and
  // its last cell ends 7 pixels before it.
  const Row rows[] = {{558, 566}, {559, 489}, {619, 549}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y_axis_col);
    auto plot = AxesOnly();
    plot->axis_geometry[model::kYAxisCol] =
        static_cast<std::uint16_t>(row.y_axis_col);
    const bgi::Framebuffer screen = Draw(*plot);
    EXPECT_TRUE(HasText(screen, row.label_x, 331, "-5.0E-01"));
    EXPECT_TRUE(HasText(screen, row.label_x, 120, " 5.0E-01"));
  }
}

TEST(DrawPlotTest, GridDotsAreWhiteAtTickPositionsAndEdges) {
  const bgi::Framebuffer screen = Draw(*AxesOnly());
  // Grid columns 19, 169, 319, 469 and 619; rows 439, 334, 228, 123 and 19.
  for (const int p : {19, 319, 469, 619}) {
    for (const int q : {439, 334, 123, 19}) {
      EXPECT_EQ(screen.GetPixel(p, q), kWhite) << p << "," << q;
    }
  }
  for (const auto& [x, y] : {std::pair{318, 334},
                             {320, 334},
                             {319, 333},
                             {319, 335},
                             {618, 123},
                             {100, 19},
                             {19, 400}}) {
    EXPECT_EQ(screen.GetPixel(x, y), kBlack) << x << "," << y;
  }
}

TEST(DrawPlotTest, CurvePixelsAreYellowOverEverything) {
  struct Row {
    const char* what;
    int x, y;
  };
  const Row rows[] = {
      {"x-axis", 400, 228}, {"y tick", 166, 334},     {"grid dot", 319, 334},
      {"frame", 0, 100},    {"status text", 16, 468}, {"x label", 300, 238},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const bgi::Framebuffer screen = Draw(*AxesOnly(row.x, row.y));
    EXPECT_EQ(screen.GetPixel(row.x, row.y), kYellow);
  }
}

TEST(DrawPlotTest, DamagedPlotsDrawSafely) {
  struct Row {
    const char* what;
    std::array<std::uint16_t, 8> geometry;
  };
  const Row rows[] = {
      {"zero spacings", {19, 228, 619, 169, 19, 439, 0, 0}},
      {"spacings of 1: more ticks than label slots",
       {19, 228, 619, 169, 19, 439, 1, 1}},
      {"snapping pulls back further than the spacing",
       {19, 228, 619, 30, 19, 439, 3, 3}},
      {"negative as 16-bit",
       {65535, 65535, 65535, 65535, 65535, 65535, 65535, 40000}},
      {"far outside", {60000, 30000, 32767, 32767, 32768, 1, 32767, 32767}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto plot = HandMadePlot();
    SetGeometry(*plot, row.geometry);
    plot->point_last = 65535;
    plot->points[model::kMaxPointIndex] = {65535, 65535};
    const bgi::Framebuffer screen = Draw(*plot);
    EXPECT_EQ(screen.GetPixel(639, 0), kWhite);
  }
}

TEST(DrawPlotTest, HandMadePlotMatchesGolden) {
  EXPECT_TRUE(bgi::MatchesGolden(Draw(*HandMadePlot(), "0.9*2*cos(2*x)"),
                                 GoldenPath("hand_made_plot.png")));
}

}  // namespace
}  // namespace draw
