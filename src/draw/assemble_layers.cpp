#include "draw/assemble_layers.h"

#include <utility>

namespace draw {

PictureLayers AssembleLayers(const Layers& layers,
                             const formula::CodeField* code,
                             std::optional<std::vector<model::Point>> curve,
                             std::span<const compute::Trajectory> added) {
  PictureLayers assembled;
  assembled.layers = layers;
  if (layers.field && code != nullptr) {
    assembled.slope = [code](long double x, long double y) {
      return compute::SlopeAt(*code, x, y);
    };
  } else {
    assembled.layers.field = false;
  }
  assembled.curve = std::move(curve);
  assembled.added.reserve(added.size());
  for (const compute::Trajectory& one : added) {
    assembled.added.push_back(one.PlanePoints());
  }
  return assembled;
}

void AddEventLayers(const compute::CompiledEvents& events,
                    const std::vector<compute::EventPoint>& points,
                    PictureLayers& layers) {
  layers.events.clear();
  layers.section_points.clear();
  for (const compute::EventPoint& point : points) {
    const auto k = static_cast<std::size_t>(point.event);
    if (k >= events.requests.size() || point.state.size() < 2) {
      continue;
    }
    (events.requests[k].section ? layers.section_points : layers.events)
        .push_back({point.state[0], point.state[1]});
  }
  layers.section = events.AnySections();
}

}  // namespace draw
