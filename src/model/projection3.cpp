#include "model/projection3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace model {

Projection3::Projection3(const std::array<BoxSpan, 3>& box, const View3& view) {
  for (std::size_t k = 0; k < 3; ++k) {
    mid_[k] = (box[k].min + box[k].max) / 2.0;
    const double half = (box[k].max - box[k].min) / 2.0;
    inv_half_[k] = half > 0.0 ? 1.0 / half : 0.0;
  }
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double sa = std::sin(view.azimuth * kDegree);
  const double ca = std::cos(view.azimuth * kDegree);
  const double se = std::sin(view.elevation * kDegree);
  const double ce = std::cos(view.elevation * kDegree);
  const double s = kBoxHalfPixels * view.zoom;
  // The eye sits at azimuth a on the circle (sin a, −cos a, 0), lifted by
  // the elevation; the screen's right stays level, its up leans back.
  right_ = {s * ca, s * sa, 0.0};
  up_ = {-s * se * sa, s * se * ca, s * ce};
  toward_ = {ce * sa, -ce * ca, se};
}

View3 Turned(const View3& view, double azimuth, double elevation) {
  View3 turned = view;
  double a = std::fmod(view.azimuth + azimuth, 360.0);
  if (a > 180.0) {
    a -= 360.0;
  } else if (a <= -180.0) {
    a += 360.0;
  }
  turned.azimuth = a;
  turned.elevation = std::clamp(view.elevation + elevation, -90.0, 90.0);
  return turned;
}

}  // namespace model
