#include "draw/diagram_picture.h"

#include <gtest/gtest.h>

#include "draw/equilibrium_symbol.h"
#include "draw/framebuffer_canvas.h"
#include "model/screen_map.h"
#include "real/real6.h"

namespace draw {
namespace {

const BandTexts kBand{"", "Weiter mit <ESC>"};

// The Brusselator's branch (1, b) for b in 0.5..4, stable below its Hopf
// point at b = 2, and a branch of cycles beyond it.
compute::Diagram Brusselator() {
  compute::Diagram diagram;
  diagram.parameter = "b";
  diagram.variables = {"x", "y"};
  diagram.from = 0.5;
  diagram.to = 4.0;
  compute::Branch equilibria;
  for (int k = 0; k <= 35; ++k) {
    const double b = 0.5 + 0.1 * k;
    compute::BranchPoint point;
    point.value = b;
    point.state = {1.0, b};
    point.stable = b <= 2.0 + 1e-9;
    equilibria.points.push_back(point);
  }
  diagram.branches.push_back(equilibria);
  compute::Branch cycles;
  cycles.kind = compute::BranchKind::Cycles;
  for (int k = 1; k <= 5; ++k) {
    const double b = 2.0 + 0.1 * k;
    compute::BranchPoint point;
    point.value = b;
    point.state = {1.0, b};
    point.stable = k < 5;
    point.period = 6.3;
    point.min = {0.5, b - 0.5 * k};
    point.max = {2.0, b + 0.5 * k};
    cycles.points.push_back(point);
  }
  diagram.branches.push_back(cycles);
  diagram.special_points.push_back(
      {compute::SpecialKind::Hopf, 2.0, {1.0, 2.0}, 0, 1.0});
  return diagram;
}

int CountColour(const bgi::Framebuffer& screen, std::uint8_t colour) {
  int count = 0;
  for (int row = 0; row < model::kScreenHeight; ++row) {
    for (int col = 0; col < model::kScreenWidth; ++col) {
      count += screen.GetPixel(col, row) == colour ? 1 : 0;
    }
  }
  return count;
}

// How many of the columns from b0 to b1 show the line y = b.
int ColumnsOnLine(const bgi::Framebuffer& screen,
                  const model::AxisScale& scale,
                  double b0,
                  double b1) {
  int count = 0;
  for (int col = model::PixelColumn(scale, b0);
       col <= model::PixelColumn(scale, b1); ++col) {
    const long double b = model::ScreenMap(scale).X(col);
    const int row = model::PixelRow(scale, b);
    bool on = false;
    for (int d = -1; d <= 1; ++d) {
      on = on || screen.GetPixel(col, row + d) == kEquilibriumBranchColour;
    }
    count += on ? 1 : 0;
  }
  return count;
}

TEST(DiagramPictureTest, AxesSpanTheRangeAndEveryValueOfTheVariable) {
  const PictureAxes axes = DiagramAxes(Brusselator(), 1);
  EXPECT_LE(real::LoadReal6(axes.scale.x_axis_min), 0.5L);
  EXPECT_GE(real::LoadReal6(axes.scale.x_axis_max), 4.0L);
  // The cycles' least y is 0.
  EXPECT_LE(real::LoadReal6(axes.scale.y_axis_min), 0.0L);
  EXPECT_GE(real::LoadReal6(axes.scale.y_axis_max), 4.0L);
}

TEST(DiagramPictureTest, StableSolidUnstableDashedSpecialPointsMarked) {
  const compute::Diagram diagram = Brusselator();
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawDiagramPicture(diagram, 1, "Brusselator", kBand, canvas);
  const model::AxisScale scale = DiagramAxes(diagram, 1).scale;
  const int solid = ColumnsOnLine(screen, scale, 0.7, 1.8);
  const int solid_width =
      model::PixelColumn(scale, 1.8) - model::PixelColumn(scale, 0.7) + 1;
  EXPECT_EQ(solid, solid_width);
  const int dashed = ColumnsOnLine(screen, scale, 2.7, 3.8);
  EXPECT_GT(dashed, solid_width / 3);
  EXPECT_LT(dashed, solid_width * 3 / 4);
  // The Hopf point's square, its label, and a stable cycle's filled dots.
  const int col = model::PixelColumn(scale, 2.0);
  const int row = model::PixelRow(scale, 2.0);
  EXPECT_EQ(screen.GetPixel(col - 3, row - 3), kSpecialPointColour);
  EXPECT_EQ(screen.GetPixel(col + 3, row + 3), kSpecialPointColour);
  EXPECT_GT(CountColour(screen, kSpecialPointColour), 28);
  EXPECT_EQ(screen.GetPixel(model::PixelColumn(scale, 2.1),
                            model::PixelRow(scale, 2.6)),
            kEquilibriumColour);
}

TEST(DiagramPictureTest, LabelsOfTheThreeKinds) {
  EXPECT_EQ(SpecialPointLabel(compute::SpecialKind::Fold), "LP");
  EXPECT_EQ(SpecialPointLabel(compute::SpecialKind::Hopf), "HB");
  EXPECT_EQ(SpecialPointLabel(compute::SpecialKind::Branch), "BP");
}

}  // namespace
}  // namespace draw
