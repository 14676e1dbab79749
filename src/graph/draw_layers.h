#pragma once

// The picture's optional layers, drawn over (or, for the field, under the
// curves of) the picture that DrawPlot makes. The explorer and the command
// line draw them with the same routines.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "graph/canvas.h"
#include "graph/plot_data.h"

namespace graph {

/// A curve point as values (Real6 values in extended precision).
struct CurveValue {
  long double x = 0.0L;
  long double y = 0.0L;
};

/// Colour of the slope field's segments (palette index).
inline constexpr std::uint8_t kFieldColour = 3;  // cyan
/// Colours of the added solutions, in the order they are added (never
/// yellow, white or black).
inline constexpr std::uint8_t kAddedCurveColours[] = {12, 10, 13, 11,
                                                      9,  6,  2,  5};

/// Which layers to draw.
struct Layers {
  bool field = false;  ///< slope field under the curves
  bool lines = false;  ///< curves joined by line segments instead of dots
};

/// f(x, y) for the field, or nothing where f faults or is not finite.
using SlopeFunction =
    std::function<std::optional<long double>(long double, long double)>;

/// Draws short segments on a regular grid (about 20 × 15) over the plot
/// area, each with the direction of f at its centre in screen terms.
void DrawSlopeField(const AxisScale& scale,
                    const SlopeFunction& slope,
                    Canvas& canvas);

/// Draws one curve given as values, as dots or joined segments, clipped to
/// the plot area, in `colour`.
void DrawCurve(const AxisScale& scale,
               const std::vector<CurveValue>& points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas);

}  // namespace graph
