#pragma once

// The layers over a picture as DrawLayeredPlot takes them, made from what
// the computation gave: one recipe for the command line and the explorer.

#include <optional>
#include <span>
#include <vector>

#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "formula/code_field.h"
#include "model/value_point.h"

namespace draw {

/// The layers `layers` asks for: the slope field of `code` (which must
/// outlive the result; without code there is no field), the problem's curve
/// as values when `curve` is set, and `added` as the added solutions in
/// their order.
PictureLayers AssembleLayers(const Layers& layers,
                             const formula::CodeField* code,
                             std::optional<std::vector<model::Point>> curve,
                             std::span<const compute::Trajectory> added);

/// The events' layers of the single equation's picture in `layers`: each
/// of `points` (found for `events`, state (x, y)) as a +, or as a point of
/// the section picture for a section; the section picture when `events`
/// has a section.
void AddEventLayers(const compute::CompiledEvents& events,
                    const std::vector<compute::EventPoint>& points,
                    PictureLayers& layers);

}  // namespace draw
