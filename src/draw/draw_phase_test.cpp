#include "draw/draw_phase.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "bgi/png/golden.h"
#include "draw/draw_layers.h"
#include "draw/equilibrium_symbol.h"
#include "draw/framebuffer_canvas.h"
#include "draw/phase_axes.h"
#include "draw/svg/svg_canvas.h"
#include "formula/compile_formula.h"
#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/real6.h"

namespace draw {
namespace {

using compute::EquilibriumKind;

// Band text alone: the field's formulas come from CompilePlane in HandMadeSystem, so changing the
// system means changing both places.
constexpr std::string_view kEquation = "dx/dt = y, dy/dt = -x";
// The prefix is empty, so the band shows the bare equation; the non-empty hint makes
// DrawStatusBand draw the divider and the hint box too.
const BandTexts kBand{"", "Weiter mit <ESC>"};

std::string GoldenPath(const std::string& name) {
  return std::string(DGLPLOT_DRAW_TESTDATA) + "/golden/" + name;
}

// The plane system dx/dt = dx, dy/dt = dy, compiled, started at (0, 0).
void CompilePlane(std::string_view dx,
                  std::string_view dy,
                  compute::Solved& solved) {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {std::string(dx), std::string(dy)};
  problem.start = {0.0, 0.0};
  EXPECT_FALSE(compute::CompileSystem(problem, solved.system));
  solved.start = problem.start;
}

// A circle of `radius` around the origin, run once clockwise from (r, 0)
// over t in [t0, t0 + 2π], as the harmonic oscillator's trajectory.
compute::Trajectory Circle(long double radius, long double t0 = 0.0L) {
  // The sine is negated to run clockwise: at k = 100, a quarter turn on, the point is (0,
  // -radius).
  compute::Trajectory trajectory;
  trajectory.start = {t0, radius, 0.0L};
  for (int k = 0; k <= 400; ++k) {
    // 401 points, both ends included, so the last one returns to the start up to rounding and the
    // joined curve closes.
    const long double t = t0 + k * 2.0L * M_PIl / 400;
    trajectory.points.push_back(
        {t, radius * std::cos(t - t0), -radius * std::sin(t - t0)});
  }
  return trajectory;
}

// The oscillator dx/dt = y, dy/dt = -x over the view [-3, 3] × [-2, 2],
// every layer made by hand: two trajectories, the nullclines y = 0 and
// x = 0, one equilibrium of each kind and a separatrix.
compute::Solved HandMadeSystem() {
  compute::Solved solved;
  solved.view = {-3.0L, 3.0L, -2.0L, 2.0L};
  model::PlotData plot;
  model::ScaleAxes(-3.0L, 3.0L, -2.0L, 2.0L, solved.scale, plot,
                   model::LabelDigits::AsTheStepNeeds);
  solved.trajectories = {Circle(1.0L), Circle(1.5L)};
  solved.f_nullcline = {{{{-3.0L, 0.0L}, {3.0L, 0.0L}}}};
  solved.g_nullcline = {{{{0.0L, -2.0L}, {0.0L, 2.0L}}}};
  const struct {
    long double x;
    EquilibriumKind kind;
    std::optional<bool> stable;
  } kinds[] = {
      {-2.5L, EquilibriumKind::Saddle, false},
      {-1.8L, EquilibriumKind::Node, true},
      {-1.1L, EquilibriumKind::Node, false},
      {0.0L, EquilibriumKind::Center, std::nullopt},
      {1.1L, EquilibriumKind::Spiral, true},
      {1.8L, EquilibriumKind::Spiral, false},
      {2.5L, EquilibriumKind::Degenerate, std::nullopt},
  };
  for (const auto& one : kinds) {
    compute::Equilibrium point;
    point.at = {static_cast<double>(one.x), one.x == 0.0L ? 0.0 : 1.5};
    point.kind = one.kind;
    point.stable = one.stable;
    solved.equilibria.push_back(point);
  }
  solved.separatrices = {{0, true, {{{-2.5L, 1.5L}, {-1.0L, -1.9L}}}}};
  CompilePlane("y", "-x", solved);
  return solved;
}

// field_t, the trajectory colours and the legend keep their defaults, so the field is taken at t =
// 0 and the trajectories get their standard colours.
PhaseLayers AllLayers() {
  PhaseLayers all;
  all.field = true;
  all.nullclines = true;
  all.equilibria = true;
  all.separatrices = true;
  all.lines = true;
  return all;
}

int CountColour(const bgi::Framebuffer& screen, std::uint8_t colour) {
  int n = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      n += screen.GetPixel(x, y) == colour;
    }
  }
  return n;
}

// Whether a pixel of `colour` lies in the 3 × 3 pixels around (col, row).
bool AnyNear(const bgi::Framebuffer& screen,
             int col,
             int row,
             std::uint8_t colour) {
  // One pixel of slack, because the ends of slanted strokes fall between pixels and their rounding
  // is not what the tests are about.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (screen.GetPixel(col + dx, row + dy) == colour) {
        return true;
      }
    }
  }
  return false;
}

TEST(DrawPhasePictureTest, MatchesGolden) {
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawPhasePicture(HandMadeSystem(), kEquation, kBand, AllLayers(), canvas);
  EXPECT_TRUE(bgi::MatchesGolden(screen, GoldenPath("phase_picture.png")));
}

TEST(DrawPhasePictureTest, LayersOnlyWhenAskedAndInTheirColours) {
  const compute::Solved solved = HandMadeSystem();
  bgi::Framebuffer plain;
  FramebufferCanvas plain_canvas(plain);
  DrawPhasePicture(solved, kEquation, kBand, {}, plain_canvas);
  for (const std::uint8_t colour : {kFieldColour, kFNullclineColour,
                                    kGNullclineColour, kSeparatrixColour}) {
    EXPECT_EQ(CountColour(plain, colour), 0) << int{colour};
  }
  EXPECT_GT(CountColour(plain, kCurveColour), 0);
  EXPECT_GT(CountColour(plain, AddedCurveColour(0)), 0);

  bgi::Framebuffer all;
  FramebufferCanvas all_canvas(all);
  DrawPhasePicture(solved, kEquation, kBand, AllLayers(), all_canvas);
  for (const std::uint8_t colour : {kFieldColour, kFNullclineColour,
                                    kGNullclineColour, kSeparatrixColour}) {
    EXPECT_GT(CountColour(all, colour), 0) << int{colour};
  }
  // The view [-3, 3] × [-2, 2]: x = 0 at column 319, y = 0 at row 228. The
  // nullcline f = 0 is the x axis, under the trajectories; the center's
  // symbol sits on the origin, on top of everything.
  const PictureAxes axes = PhaseAxes(solved);
  EXPECT_EQ(model::PixelColumn(axes.scale, 0.0L), 319);
  EXPECT_EQ(model::PixelRow(axes.scale, 0.0L), 228);
  EXPECT_EQ(all.GetPixel(500, 228), kFNullclineColour);
  EXPECT_EQ(all.GetPixel(319, 100), kGNullclineColour);
  EXPECT_EQ(all.GetPixel(319, 228), kEquilibriumColour);
  // Trajectories cover the nullclines where they cross them: (1, 0).
  EXPECT_EQ(all.GetPixel(model::PixelColumn(axes.scale, 1.0L), 228),
            kCurveColour);
}

TEST(DrawPhasePictureTest, CyclesInTheirOwnColourOverTheTrajectories) {
  compute::Solved solved = HandMadeSystem();
  bgi::Framebuffer before;
  FramebufferCanvas before_canvas(before);
  DrawPhasePicture(solved, kEquation, kBand, {}, before_canvas);
  EXPECT_EQ(CountColour(before, kCycleColour), 0);
  // The problem's circle of radius 1 found again as a cycle.
  solved.cycles.emplace().push_back({{}, solved.trajectories[0], {}});
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawPhasePicture(solved, kEquation, kBand, {}, canvas);
  EXPECT_GT(CountColour(screen, kCycleColour), 100);
  EXPECT_EQ(CountColour(screen, kCurveColour), 0);
}

TEST(DrawPhasePictureTest, TrajectoriesAsDotsFallOnTheirPixels) {
  compute::Solved solved = HandMadeSystem();
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawPhasePicture(solved, kEquation, kBand, {}, canvas);
  const PictureAxes axes = PhaseAxes(solved);
  for (const compute::TimedPoint& point : solved.trajectories[1].points) {
    ASSERT_EQ(screen.GetPixel(model::PixelColumn(axes.scale, point.x),
                              model::PixelRow(axes.scale, point.y)),
              AddedCurveColour(0));
  }
}

TEST(DrawDirectionFieldTest, ArrowsOfEqualLengthAlongTheScreenDirection) {
  const PictureAxes axes = PhaseAxes(HandMadeSystem());
  struct Row {
    model::Point fg;
    int right;  // the tip's offset from the first cell's centre (34, 33)
    int up;
  } rows[] = {
      {{1.0L, 0.0L}, 9, 0},
      {{1e-30L, 0.0L}, 9, 0},  // tiny or huge, the arrows are equally long
      {{0.0L, -1e30L}, 0, -9},
      {{-1.0L, 0.0L}, -9, 0},
  };
  // The vectors lie along the axes, so the differing scales of x and y cannot turn the arrows and
  // the tips fall on whole pixels.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.right * 100 + row.up);
    bgi::Framebuffer screen;
    FramebufferCanvas canvas(screen);
    // Set beforehand so that the check after the call shows that drawing in kFieldColour has put
    // the old colour back.
    canvas.SetColour(7);
    DrawDirectionField(
        axes.scale, [&](auto, auto) { return row.fg; }, canvas);
    EXPECT_EQ(canvas.GetColour(), 7);
    EXPECT_EQ(screen.GetPixel(34, 33), kFieldColour);
    // Rows grow downward, hence the minus: with up = -9 the tip is at row 42. The next line checks
    // the tail, the same distance on the other side of the centre.
    EXPECT_EQ(screen.GetPixel(34 + row.right, 33 - row.up), kFieldColour);
    EXPECT_EQ(screen.GetPixel(34 - row.right, 33 + row.up), kFieldColour);
    // The head: two strokes from the tip back at 30° to either side end
    // near tip − 4.3 × direction ± 2.5 × normal; the tail has none.
    const int dir_col = row.right / 9;
    const int dir_row = -row.up / 9;
    for (const int side : {-1, 1}) {
      // (-dir_row, dir_col) is the direction turned by 90°. For the arrow to the right the tip is
      // (43, 33) and the head's ends are looked for around (39, 31) and (39, 35).
      const int head_col = 34 + row.right - 4 * dir_col + side * 2 * -dir_row;
      const int head_row = 33 - row.up - 4 * dir_row + side * 2 * dir_col;
      EXPECT_TRUE(AnyNear(screen, head_col, head_row, kFieldColour))
          << head_col << ", " << head_row;
      // The same places mirrored to the tail, (29, 31) and (29, 35) for the arrow to the right.
      // Two pixels off the shaft, the 3 × 3 search does not touch the shaft itself.
      const int tail_col = 34 - row.right + 4 * dir_col + side * 2 * -dir_row;
      const int tail_row = 33 + row.up + 4 * dir_row + side * 2 * dir_col;
      EXPECT_FALSE(AnyNear(screen, tail_col, tail_row, kFieldColour))
          << tail_col << ", " << tail_row;
    }
  }
}

TEST(DrawDirectionFieldTest, RestPointsAndFaultsLeaveTheirCellEmpty) {
  const PictureAxes axes = PhaseAxes(HandMadeSystem());
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawDirectionField(
      axes.scale,
      [](long double x, long double) -> std::optional<model::Point> {
        // The left half of the plane plays the fault and the right half the rest point, so one
        // picture covers both reasons for an empty cell.
        if (x < 0) {
          return std::nullopt;
        }
        return model::Point{0.0L, 0.0L};
      },
      canvas);
  EXPECT_EQ(CountColour(screen, kFieldColour), 0);
}

// The pixels of one symbol drawn alone, relative to its centre.
std::set<std::pair<int, int>> SymbolPixels(EquilibriumKind kind,
                                           std::optional<bool> stable) {
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawEquilibriumSymbol(100, 100, kind, stable, canvas);
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      // A fresh framebuffer holds 0 everywhere, so any other value belongs to the symbol.
      if (screen.GetPixel(x, y) != 0) {
        EXPECT_EQ(screen.GetPixel(x, y), kEquilibriumColour);
        pixels.insert({x - 100, y - 100});
      }
    }
  }
  return pixels;
}

TEST(EquilibriumSymbolTest, EveryKindHasItsOwnSmallShape) {
  // For nodes and spirals a set centre tells stable from unstable; saddle and center have it set,
  // the degenerate point does not.
  const struct {
    EquilibriumKind kind;
    std::optional<bool> stable;
    bool centre_set;
  } rows[] = {
      {EquilibriumKind::Saddle, false, true},
      {EquilibriumKind::Node, true, true},
      {EquilibriumKind::Node, false, false},
      {EquilibriumKind::Spiral, true, true},
      {EquilibriumKind::Spiral, false, false},
      {EquilibriumKind::Center, std::nullopt, true},
      {EquilibriumKind::Degenerate, std::nullopt, false},
  };
  // A set drops equal shapes, so its final size matches the number of rows only if no two symbols
  // look alike.
  std::set<std::set<std::pair<int, int>>> shapes;
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind) * 10 + row.stable.value_or(2));
    const auto pixels = SymbolPixels(row.kind, row.stable);
    EXPECT_EQ(pixels.contains({0, 0}), row.centre_set);
    for (const auto& [x, y] : pixels) {
      EXPECT_LE(std::abs(x), 4);
      EXPECT_LE(std::abs(y), 4);
    }
    // Symmetric in both axes, so the symbol's centre is the point's pixel.
    for (const auto& [x, y] : pixels) {
      // A pixel at (3, 1) needs partners at (-3, 1) and (3, -1).
      EXPECT_TRUE(pixels.contains({-x, y}) && pixels.contains({x, -y}));
    }
    shapes.insert(pixels);
  }
  EXPECT_EQ(shapes.size(), std::size(rows));
}

TEST(DrawTimePictureTest, XAndYAgainstTInTheirColours) {
  compute::Solved solved = HandMadeSystem();
  // The added trajectory ran backward from t = -2π.
  solved.trajectories[1] = Circle(1.5L, -2.0L * M_PIl);
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawTimePicture(solved, kEquation, kBand, false, canvas);
  const PictureAxes axes = TimeAxes(solved);
  // t from -2π to 2π and values from -1.5 to 1.5, by the 1-2-5 rule.
  EXPECT_EQ(real::LoadReal6(axes.scale.x_axis_min), -8.0L);
  EXPECT_EQ(real::LoadReal6(axes.scale.x_axis_max), 8.0L);
  EXPECT_EQ(real::LoadReal6(axes.scale.y_axis_min), -1.5L);
  EXPECT_EQ(real::LoadReal6(axes.scale.y_axis_max), 1.5L);
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    for (const compute::TimedPoint& point : trajectory.points) {
      const int col = model::PixelColumn(axes.scale, point.t);
      // y(t) is drawn after x(t) and covers it where both meet.
      EXPECT_EQ(screen.GetPixel(col, model::PixelRow(axes.scale, point.y)),
                kTimeYColour);
      const std::uint8_t x_pixel =
          screen.GetPixel(col, model::PixelRow(axes.scale, point.x));
      EXPECT_TRUE(x_pixel == kTimeXColour || x_pixel == kTimeYColour);
    }
  }
}

TEST(DrawTimePictureTest, AnEmptyResultStillGetsAxes) {
  const compute::Solved empty;
  const PictureAxes time = TimeAxes(empty);
  EXPECT_NEAR(real::LoadReal6(time.scale.x_axis_min), 0.0L, 1e-9L);
  EXPECT_EQ(real::LoadReal6(time.scale.x_axis_max), 1.0L);
  const PictureAxes phase = PhaseAxes(empty);
  EXPECT_EQ(real::LoadReal6(phase.scale.x_axis_min), -1.0L);
  EXPECT_EQ(real::LoadReal6(phase.scale.y_axis_max), 1.0L);
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawTimePicture(empty, kEquation, kBand, true, canvas);
  DrawPhasePicture(empty, kEquation, kBand, AllLayers(), canvas);
  EXPECT_EQ(CountColour(screen, kFieldColour), 0);
}

TEST(PhasePictureSvgTest, BandAxesAndLayersAreInTheDocument) {
  SvgCanvas phase(bgi::kVgaPalette);
  DrawPhasePicture(HandMadeSystem(), kEquation, {"", ""}, AllLayers(), phase);
  const std::string svg = phase.Document();
  for (const char* text : {">dx/dt = y, dy/dt = -x</text>", ">x</text>",
                           ">y</text>", "> 1.0E+00</text>", ">-2.0E+00</text>",
                           // colours: field, nullclines, separatrix
                           "stroke=\"#00aaaa\"", "stroke=\"#ff5555\"",
                           "stroke=\"#55ff55\"", "stroke=\"#ff55ff\""}) {
    SCOPED_TRACE(text);
    EXPECT_NE(svg.find(text), std::string::npos);
  }
  EXPECT_EQ(svg.find("Weiter"), std::string::npos);

  SvgCanvas time(bgi::kVgaPalette);
  DrawTimePicture(HandMadeSystem(), kEquation, {"", ""}, true, time);
  const std::string time_svg = time.Document();
  // The legend names x and y beside strokes in their colours.
  for (const char* text : {">t</text>", ">x</text>", ">y</text>",
                           "stroke=\"#ffff55\"", "stroke=\"#55ffff\""}) {
    SCOPED_TRACE(text);
    EXPECT_NE(time_svg.find(text), std::string::npos);
  }
}

}  // namespace
}  // namespace draw
