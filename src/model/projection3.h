#pragma once

// The one conversion between the values of three coordinates and picture
// pixels in the 3-D view: the box the coordinates span, turned by an
// azimuth and an elevation and projected onto the plot area. Every layer
// of the 3-D view puts its values on the screen through Projection3, as
// the plane's layers go through ScreenMap.

#include <array>

#include "model/plot_data.h"

namespace model {

/// The view of the box a fresh 3-D picture shows, in degrees: seen from
/// the front left and a little from above.
inline constexpr double kDefaultAzimuth = -60.0;
inline constexpr double kDefaultElevation = 25.0;

/// Half the box's edge in pixels at zoom 1: its corners (√3 half edges
/// from the centre) stay inside the plot area at every angle.
inline constexpr double kBoxHalfPixels = 120.0;
/// The box's centre on the picture: the middle of the plot area.
inline constexpr double kBoxCentreColumn = (kPlotLeft + kPlotRight) / 2.0;
inline constexpr double kBoxCentreRow = (kPlotTop + kPlotBottom) / 2.0;

/// How the box is seen. azimuth turns it about its vertical (third) axis,
/// elevation lifts the eye above its floor, both in degrees; zoom scales the
/// picture about the box's centre (> 0). At azimuth 0 and elevation 0 the
/// eye looks along the second axis: the first runs to the right, the third
/// up. Azimuth 90 looks along the first axis against its direction (the
/// second runs to the right); elevation 90 looks down on the floor (first
/// axis right, second up at azimuth 0).
struct View3 {
  double azimuth = kDefaultAzimuth;
  double elevation = kDefaultElevation;
  double zoom = 1.0;
  friend bool operator==(const View3&, const View3&) = default;
};

/// The values one edge of the box runs between (min < max).
struct BoxSpan {
  double min = -1.0;
  double max = 1.0;
  friend bool operator==(const BoxSpan&, const BoxSpan&) = default;
};

/// A point of the 3-D view on the picture: column and row (not rounded)
/// and its depth, growing towards the eye (−√3 … √3 over the box).
struct Projected {
  double col = 0.0;
  double row = 0.0;
  double depth = 0.0;
};

/// Values → pixels under one box and one view. A small value type: built
/// once per drawing, then one projection is three dot products.
///
/// Each coordinate is first mapped onto −1 … 1 over its span (so the box
/// is a cube on the screen whatever the units), then turned and projected
/// orthographically: column = centre + s · (p · right), row = centre −
/// s · (p · up), s = kBoxHalfPixels × zoom.
class Projection3 {
 public:
  Projection3(const std::array<BoxSpan, 3>& box, const View3& view);

  /// Where the value triple (a, b, c) of the three axes lands.
  Projected Project(double a, double b, double c) const {
    return ProjectUnit((a - mid_[0]) * inv_half_[0],
                       (b - mid_[1]) * inv_half_[1],
                       (c - mid_[2]) * inv_half_[2]);
  }

  /// Where the point (u, v, w) of the unit box (−1 … 1 on each axis) lands:
  /// for the box's corners, edges and ticks.
  Projected ProjectUnit(double u, double v, double w) const {
    return {kBoxCentreColumn + u * right_[0] + v * right_[1] + w * right_[2],
            kBoxCentreRow - (u * up_[0] + v * up_[1] + w * up_[2]),
            u * toward_[0] + v * toward_[1] + w * toward_[2]};
  }

  /// The unit-box coordinate (−1 … 1) of value `value` on axis `axis`.
  double Unit(int axis, double value) const {
    const auto k = static_cast<std::size_t>(axis);
    return (value - mid_[k]) * inv_half_[k];
  }

 private:
  std::array<double, 3> mid_{};
  std::array<double, 3> inv_half_{};
  // The screen's right and up directions in the unit box, times the scale,
  // and the direction towards the eye.
  std::array<double, 3> right_{};
  std::array<double, 3> up_{};
  std::array<double, 3> toward_{};
};

/// `view` turned by `azimuth` and `elevation` degrees: the azimuth wraps
/// into −180 … 180, the elevation stays within −90 … 90.
View3 Turned(const View3& view, double azimuth, double elevation);

}  // namespace model
