/*
 * Turns computed results into the PictureLayers that the plot drawing takes, wrapping the field's
 * code in a slope function.
 */
#include "draw/assemble_layers.h"

#include <utility>

namespace draw {

PictureLayers AssembleLayers(const Layers& layers,
                             const formula::CodeField* code,
                             std::optional<std::vector<model::Point>> curve,
                             std::span<const compute::Curve> added) {
  PictureLayers assembled;
  assembled.layers = layers;
  if (layers.field && code != nullptr) {
    assembled.slope = [code](long double x, long double y) {
      return compute::SlopeAt(*code, x, y);
    };
  } else {
    // Without code the switch goes off too, so a set field switch in the result means slope is
    // callable.
    assembled.layers.field = false;
  }
  assembled.curve = std::move(curve);
  assembled.added.reserve(added.size());
  for (const compute::Curve& one : added) {
    assembled.added.push_back(one.points);
  }
  return assembled;
}

}  // namespace draw
