#include "draw/draw_view3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "bgi/framebuffer.h"
#include "compute/system_definitions.h"
#include "draw/framebuffer_canvas.h"
#include "draw/phase_axes.h"
#include "draw/svg/svg_canvas.h"
#include "real/real6.h"

namespace draw {
namespace {

// A helix x = 2 cos t, y = sin t, z = 3t for t in [0, 10] of the system
// x' = -2y, y' = x/2, z' = 3, kept with its whole states as the engine keeps
// them, in the 3-D view of x, y and z.
compute::Solved Helix() {
  compute::Solved solved;
  model::OdeProblem problem;
  problem.variables = {"x", "y", "z"};
  problem.formulas = {"-2*y", "x/2", "3"};
  problem.start = {2.0, 0.0, 0.0};
  EXPECT_FALSE(compute::CompileSystem(problem, solved.system));
  solved.start = problem.start;
  solved.axes = {0, 1, 2};
  compute::Trajectory helix;
  for (int k = 0; k <= 1000; ++k) {
    const double t = k / 100.0;
    helix.points.push_back({t, 2.0 * std::cos(t), std::sin(t)});
    helix.states.insert(helix.states.end(),
                        {2.0 * std::cos(t), std::sin(t), 3.0 * t});
  }
  solved.trajectories.push_back(helix);
  return solved;
}

PhaseLayers Seen(double azimuth, double elevation) {
  PhaseLayers layers;
  layers.view3 = {azimuth, elevation, 1.0};
  return layers;
}

struct Text {
  int x = 0;
  int y = 0;  // the base line
};

// The <text> elements of an SVG document by their texts (the last one of
// each text).
std::map<std::string, Text> TextsOf(const std::string& svg) {
  std::map<std::string, Text> texts;
  const std::regex element("<text x=\"(-?\\d+)\" y=\"(-?\\d+)\"[^>]*>([^<]*)<");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    texts[(*it)[3]] = {std::stoi((*it)[1]), std::stoi((*it)[2])};
  }
  return texts;
}

TEST(View3Test, TheBoxIsFittedToEveryStateByTheOneTwoFiveRule) {
  const std::array<model::NiceAxis, 3> box = BoxAxes(Helix());
  EXPECT_EQ(box[0].min, -2.0);
  EXPECT_EQ(box[0].max, 2.0);
  EXPECT_EQ(box[0].step, 1.0);
  EXPECT_EQ(box[1].step, 0.5);
  EXPECT_EQ(box[2].min, 0.0);
  EXPECT_EQ(box[2].max, 30.0);
  EXPECT_EQ(box[2].step, 10.0);
}

// An added trajectory widens the box, but not where it runs away: Lorenz's
// backward in time reaches z = 1E+46.
TEST(View3Test, ARunawayTrajectoryDoesNotTakeOverTheBox) {
  compute::Solved solved = Helix();
  compute::Trajectory near;
  compute::Trajectory runaway;
  for (int k = 0; k <= 10; ++k) {
    const double z = -5.0 * k;  // down to -50: widens the box
    near.points.push_back({0.0, 0.0, 0.0});
    near.states.insert(near.states.end(), {0.0, 0.0, z});
    const double far = std::pow(10.0, 4.6 * k);  // up to 1E+46
    runaway.points.push_back({0.0, 0.0, 0.0});
    runaway.states.insert(runaway.states.end(), {0.0, 0.0, far});
  }
  solved.trajectories.push_back(near);
  solved.trajectories.push_back(runaway);
  const std::array<model::NiceAxis, 3> box = BoxAxes(solved);
  EXPECT_LE(box[2].min, -50.0);
  EXPECT_GT(box[2].min, -100.0);
  EXPECT_LT(box[2].max, 1e5);
}

TEST(View3Test, TicksGoOnTheLowestEdgesAndTheLeftmostUpright) {
  const std::array<model::BoxSpan, 3> unit = {};
  // From the front the floor's two x edges fall on one another: the nearer
  // one (y = -1) carries the ticks; the leftmost upright is at x = -1.
  const model::Projection3 front(unit, {0.0, 0.0, 1.0});
  EXPECT_EQ(TickEdge(front, 0), (std::array<double, 2>{-1.0, -1.0}));
  EXPECT_EQ(TickEdge(front, 2), (std::array<double, 2>{-1.0, -1.0}));
  // Seen from above and from below, the floor stays at the bottom of the
  // picture: the first two axes keep to its edges, the nearer ones from
  // above (the eye at the front left: x's edge at y = -1, y's at x = -1).
  for (const double elevation : {-60.0, -25.0, 25.0, 60.0}) {
    SCOPED_TRACE(elevation);
    const model::Projection3 seen(unit, {-60.0, elevation, 1.0});
    EXPECT_EQ(TickEdge(seen, 0)[1], -1.0);
    EXPECT_EQ(TickEdge(seen, 1)[1], -1.0);
  }
  const model::Projection3 oblique(unit, {-60.0, 25.0, 1.0});
  EXPECT_EQ(TickEdge(oblique, 0)[0], -1.0);
  EXPECT_EQ(TickEdge(oblique, 1)[0], -1.0);
}

TEST(View3Test, FromTheFrontXRunsRightAndZUp) {
  const compute::Solved solved = Helix();
  bgi::Framebuffer screen;
  FramebufferCanvas canvas(screen);
  DrawView3Picture(solved, "helix", {"", ""}, Seen(0.0, 0.0), canvas);
  // t = 0: (2, 0, 0) is the box's right edge at its floor; t = 10 is at
  // its top, x = 2 cos 10.
  const int right = static_cast<int>(model::kBoxCentreColumn) + 120;
  const int floor = static_cast<int>(model::kBoxCentreRow) + 120;
  EXPECT_EQ(screen.GetPixel(right, floor), kCurveColour);
  const int top_col = static_cast<int>(
      std::lround(model::kBoxCentreColumn + 120.0 * std::cos(10.0)));
  EXPECT_EQ(screen.GetPixel(top_col, floor - 240), kCurveColour);
}

TEST(View3Test, TheSvgHasTheBoxItsLabelsAndNames) {
  SvgCanvas svg(bgi::kVgaPalette);
  DrawView3Picture(Helix(), "helix", {"", ""}, Seen(0.0, 0.0), svg);
  const std::string document = svg.Document();
  const std::map<std::string, Text> texts = TextsOf(document);
  // The edges without ticks in dark grey, the labelled ones in white.
  EXPECT_NE(document.find("stroke=\"#555555\""), std::string::npos);
  EXPECT_NE(document.find("stroke=\"#ffffff\""), std::string::npos);
  for (const char* label :
       {"-2", "-1", "1", "2", "10", "20", "30", "x", "z", "helix"}) {
    SCOPED_TRACE(label);
    EXPECT_TRUE(texts.contains(label));
  }
  // y is seen end on: its labels would fall on one another, and only one
  // of them is written.
  int y_labels = 0;
  for (const char* label : {"-1.0", "-0.5", "0.5", "1.0"}) {
    y_labels += texts.contains(label) ? 1 : 0;
  }
  EXPECT_LE(y_labels, 1);
  // From the front: x's labels under the floor, left to right; z's left of
  // the box, bottom to top, "10" level with the top.
  const int floor = static_cast<int>(model::kBoxCentreRow) + 120;
  const int left = static_cast<int>(model::kBoxCentreColumn) - 120;
  EXPECT_GT(texts.at("-2").y, floor);
  EXPECT_LT(texts.at("-2").x, texts.at("-1").x);
  EXPECT_LT(texts.at("1").x, texts.at("2").x);
  EXPECT_LT(texts.at("30").x + 16, left);
  EXPECT_LT(texts.at("20").y, texts.at("10").y);
  EXPECT_NEAR(texts.at("30").y - 7 + 4, floor - 240, 1);
  // The name of each axis stands beyond its labels.
  EXPECT_GT(texts.at("x").y, texts.at("2").y);
  EXPECT_LT(texts.at("z").x, texts.at("30").x);
}

TEST(View3Test, FromTheFrontLeftEveryLabelIsWrittenApart) {
  SvgCanvas svg(bgi::kVgaPalette);
  DrawView3Picture(Helix(), "helix", {"", ""}, Seen(-60.0, 25.0), svg);
  const std::string document = svg.Document();
  const std::regex element("<text x=\"(-?\\d+)\" y=\"(-?\\d+)\"[^>]*>([^<]*)<");
  struct Box {
    int left, top, right;
  };
  std::vector<Box> boxes;
  std::set<std::string> texts;
  for (auto it =
           std::sregex_iterator(document.begin(), document.end(), element);
       it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]);
    const int top = std::stoi((*it)[2]) - 7;
    boxes.push_back({x, top, x + 8 * static_cast<int>((*it)[3].length())});
    texts.insert((*it)[3]);
  }
  // Where x and y meet at the front corner, x's "-2" is written and y's
  // "-1.0" left out.
  EXPECT_FALSE(texts.contains("-1.0"));
  for (const char* label :
       {"-2", "2", "-0.5", "1.0", "0.5", "10", "30", "x", "y", "z"}) {
    EXPECT_TRUE(texts.contains(label)) << label;
  }
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const bool apart =
          boxes[a].right <= boxes[b].left || boxes[b].right <= boxes[a].left ||
          boxes[a].top + 8 <= boxes[b].top || boxes[b].top + 8 <= boxes[a].top;
      EXPECT_TRUE(apart) << a << " " << b;
    }
  }
}

TEST(View3Test, TurningChangesThePictureNotTheResult) {
  const compute::Solved solved = Helix();
  bgi::Framebuffer front;
  FramebufferCanvas front_canvas(front);
  DrawPhasePicture(solved, "helix", {"", ""}, Seen(0.0, 0.0), front_canvas);
  bgi::Framebuffer turned;
  FramebufferCanvas turned_canvas(turned);
  DrawPhasePicture(solved, "helix", {"", ""}, Seen(15.0, 0.0), turned_canvas);
  int differ = 0;
  for (int y = 0; y < bgi::kScreenHeight; ++y) {
    for (int x = 0; x < bgi::kScreenWidth; ++x) {
      differ += front.GetPixel(x, y) != turned.GetPixel(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(differ, 100);
  // Turning back gives the same picture again.
  bgi::Framebuffer back;
  FramebufferCanvas back_canvas(back);
  DrawPhasePicture(solved, "helix", {"", ""}, Seen(0.0, 0.0), back_canvas);
  EXPECT_TRUE(back == front);
}

TEST(TimePictureTest, EveryVariableInItsColourWithALegend) {
  compute::Solved solved = Helix();
  solved.axes = {0, 1};
  SvgCanvas svg(bgi::kVgaPalette);
  DrawTimePicture(solved, "helix", {"", ""}, true, svg);
  const std::string document = svg.Document();
  const std::map<std::string, Text> texts = TextsOf(document);
  for (const char* name : {"x", "y", "z", "t"}) {
    EXPECT_TRUE(texts.contains(name)) << name;
  }
  // x yellow, y light cyan, z light red.
  for (const char* colour : {"#ffff55", "#55ffff", "#ff5555"}) {
    EXPECT_NE(document.find(std::string("stroke=\"") + colour + "\""),
              std::string::npos)
        << colour;
  }
  // The values' axis spans z up to 30.
  EXPECT_EQ(real::LoadReal6(TimeAxes(solved).scale.y_axis_max), 30.0L);
}

}  // namespace
}  // namespace draw
