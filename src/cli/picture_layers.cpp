/*
 * Turns layer options and computed curves into the draw::PictureLayers a drawing takes. Points are
 * copied into plain values, while the slope field stays a function that asks compute::SlopeAt at
 * each call.
 */
#include "cli/picture_layers.h"

#include <utility>

#include "files/parameter_file.h"
#include "real/real6.h"

namespace cli {

std::vector<draw::CurveValue> CurveValues(const compute::Curve& curve) {
  std::vector<draw::CurveValue> values;
  values.reserve(curve.points.size());
  for (const compute::Point& point : curve.points) {
    values.push_back({point.x, point.y});
  }
  return values;
}

draw::PictureLayers LayersOf(const PictureOptions& picture,
                             const formula::CodeField& code,
                             std::optional<std::vector<draw::CurveValue>> curve,
                             std::span<const compute::Curve> added) {
  draw::PictureLayers layers;
  layers.layers = picture.layers;
  if (picture.layers.field) {
    layers.slope = [&code](long double x, long double y) {
      return compute::SlopeAt(code, x, y);
    };
  }
  layers.curve = std::move(curve);
  for (const compute::Curve& one : added) {
    layers.added.push_back(CurveValues(one));
  }
  return layers;
}

long double StoredPictureAccuracy() {
  // The error result of LoadParameters is discarded, so the accuracy is whatever the call left
  // here; the fallback rests on it filling the problem even then.
  model::Problem parameters;
  (void)files::LoadParameters(parameters);
  return real::LoadReal6(parameters.accuracy);
}

}  // namespace cli
