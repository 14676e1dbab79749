#pragma once

// The marks of events in a picture: a small + at each event, a dot at each
// point of a Poincaré section.

#include <cstdint>
#include <vector>

#include "compute/solve_system.h"
#include "draw/canvas.h"
#include "model/axis_scale.h"
#include "model/value_point.h"

namespace draw {

/// Palette index of the events' marks (white on the screen, black on
/// paper).
inline constexpr std::uint8_t kEventColour = 15;

/// How an event is marked.
enum class EventMark {
  Plus,  ///< a + of 7 × 7 pixels (an event)
  Dot,   ///< a + of 3 × 3 pixels (a point of a section)
};

/// Draws `mark` in `colour` centred on the pixel of each of `points` that
/// lies on the plot area. The current colour is left unchanged.
void DrawEventMarks(const model::AxisScale& scale,
                    const std::vector<model::Point>& points,
                    EventMark mark,
                    std::uint8_t colour,
                    Canvas& canvas);

/// The events of `trajectory` in the plane of `axes` (a variable's value,
/// or t): the sections' points when `sections`, else the other events.
std::vector<model::Point> EventPlanePoints(
    const compute::Trajectory& trajectory,
    const compute::CompiledEvents& events,
    const compute::PlotAxes& axes,
    bool sections);

}  // namespace draw
