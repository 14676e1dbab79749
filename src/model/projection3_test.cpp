#include "model/projection3.h"

#include <gtest/gtest.h>

namespace model {
namespace {

constexpr double kS = kBoxHalfPixels;
constexpr double kCol = kBoxCentreColumn;
constexpr double kRow = kBoxCentreRow;
constexpr std::array<BoxSpan, 3> kUnitBox = {
    BoxSpan{-1.0, 1.0}, BoxSpan{-1.0, 1.0}, BoxSpan{-1.0, 1.0}};

struct Row {
  const char* name;
  double azimuth;
  double elevation;
  // The unit point, and where it must land: column and row offsets from
  // the box's centre in half edges (rows up), and the depth.
  double u, v, w;
  double right, up, depth;
};

// √½, written out: std::sqrt is no constant expression for every compiler.
constexpr double kHalfRoot = 0.70710678118654752440;

// Known turns: the axis that runs right, the one that runs up, the one
// that points at the eye.
constexpr Row kRows[] = {
    {"front: x right", 0, 0, 1, 0, 0, 1, 0, 0},
    {"front: z up", 0, 0, 0, 0, 1, 0, 1, 0},
    {"front: y away", 0, 0, 0, 1, 0, 0, 0, -1},
    {"side: y right", 90, 0, 0, 1, 0, 1, 0, 0},
    {"side: x at the eye", 90, 0, 1, 0, 0, 0, 0, 1},
    {"side: z up", 90, 0, 0, 0, 1, 0, 1, 0},
    {"back: x left", 180, 0, 1, 0, 0, -1, 0, 0},
    {"top: x right", 0, 90, 1, 0, 0, 1, 0, 0},
    {"top: y up", 0, 90, 0, 1, 0, 0, 1, 0},
    {"top: z at the eye", 0, 90, 0, 0, 1, 0, 0, 1},
    {"below: y down", 0, -90, 0, 1, 0, 0, -1, 0},
    {"quarter turn left: y left", -90, 0, 0, 1, 0, -1, 0, 0},
    // 45° up: z leans half up and half towards the eye.
    {"45 up: z", 0, 45, 0, 0, 1, 0, kHalfRoot, kHalfRoot},
    {"45 up: y", 0, 45, 0, 1, 0, 0, kHalfRoot, -kHalfRoot},
};

TEST(Projection3Test, KnownTurnsPutTheAxesWhereTheyBelong) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const Projection3 p(kUnitBox, View3{row.azimuth, row.elevation, 1.0});
    const Projected at = p.ProjectUnit(row.u, row.v, row.w);
    EXPECT_NEAR(at.col, kCol + kS * row.right, 1e-9);
    EXPECT_NEAR(at.row, kRow - kS * row.up, 1e-9);
    EXPECT_NEAR(at.depth, row.depth, 1e-12);
  }
}

TEST(Projection3Test, ValuesAreMappedOntoTheUnitBoxFirst) {
  const std::array<BoxSpan, 3> box = {BoxSpan{0.0, 10.0}, BoxSpan{-5.0, 5.0},
                                      BoxSpan{100.0, 300.0}};
  const Projection3 p(box, View3{0.0, 0.0, 1.0});
  // x = 10 and z = 300 are the unit box's +1; y does not show from the
  // front.
  const Projected corner = p.Project(10.0, 5.0, 300.0);
  EXPECT_NEAR(corner.col, kCol + kS, 1e-9);
  EXPECT_NEAR(corner.row, kRow - kS, 1e-9);
  EXPECT_NEAR(corner.depth, -1.0, 1e-12);
  const Projected centre = p.Project(5.0, 0.0, 200.0);
  EXPECT_NEAR(centre.col, kCol, 1e-9);
  EXPECT_NEAR(centre.row, kRow, 1e-9);
  EXPECT_DOUBLE_EQ(p.Unit(2, 100.0), -1.0);
}

TEST(Projection3Test, TurningKeepsLengthsAndZoomScales) {
  for (const double azimuth : {-170.0, -60.0, 0.0, 33.0, 135.0}) {
    for (const double elevation : {-80.0, -10.0, 25.0, 60.0}) {
      const Projection3 p(kUnitBox, View3{azimuth, elevation, 2.0});
      const Projected x = p.ProjectUnit(1, 0, 0);
      const Projected y = p.ProjectUnit(0, 1, 0);
      const Projected z = p.ProjectUnit(0, 0, 1);
      // The three unit axes are orthonormal: each screen offset with its
      // depth has length 2 s (zoom 2), and they stay at right angles.
      const auto dot = [](const Projected& a, const Projected& b) {
        return (a.col - kCol) * (b.col - kCol) / (4 * kS * kS) +
               (a.row - kRow) * (b.row - kRow) / (4 * kS * kS) +
               a.depth * b.depth;
      };
      for (const Projected* axis : {&x, &y, &z}) {
        EXPECT_NEAR(dot(*axis, *axis), 1.0, 1e-12);
      }
      EXPECT_NEAR(dot(x, y), 0.0, 1e-12);
      EXPECT_NEAR(dot(y, z), 0.0, 1e-12);
      EXPECT_NEAR(dot(x, z), 0.0, 1e-12);
    }
  }
}

TEST(Projection3Test, EveryCornerStaysInThePlotAreaAtZoomOne) {
  for (double azimuth = -180.0; azimuth <= 180.0; azimuth += 15.0) {
    for (double elevation = -90.0; elevation <= 90.0; elevation += 15.0) {
      const Projection3 p(kUnitBox, View3{azimuth, elevation, 1.0});
      for (const double u : {-1.0, 1.0}) {
        for (const double v : {-1.0, 1.0}) {
          for (const double w : {-1.0, 1.0}) {
            const Projected c = p.ProjectUnit(u, v, w);
            EXPECT_GE(c.row, kPlotTop);
            EXPECT_LE(c.row, kPlotBottom);
            EXPECT_GE(c.col, kPlotLeft);
            EXPECT_LE(c.col, kPlotRight);
          }
        }
      }
    }
  }
}

TEST(Projection3Test, TurnedWrapsTheAzimuthAndStopsTheElevation) {
  const struct {
    double azimuth, elevation, turn_a, turn_e, want_a, want_e;
  } rows[] = {
      {-60, 25, 15, 0, -45, 25},   {170, 25, 15, 0, -175, 25},
      {-175, 25, -15, 0, 170, 25}, {0, 85, 0, 15, 0, 90},
      {0, -85, 0, -15, 0, -90},    {180, 0, 0, 0, 180, 0},
      {-60, 25, 720, -25, -60, 0},
  };
  for (const auto& row : rows) {
    const View3 turned =
        Turned(View3{row.azimuth, row.elevation, 1.5}, row.turn_a, row.turn_e);
    EXPECT_NEAR(turned.azimuth, row.want_a, 1e-12);
    EXPECT_EQ(turned.elevation, row.want_e);
    EXPECT_EQ(turned.zoom, 1.5);
  }
}

}  // namespace
}  // namespace model
