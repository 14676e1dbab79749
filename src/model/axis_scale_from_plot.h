#pragma once

// The axes of a stored picture read back from its labels, and the values of
// its pixels: a loaded plot file holds pixels and label texts, not numbers.

#include <optional>

#include "model/plot_data.h"

namespace model {

/// The axes of a stored picture read back from its axis geometry and
/// labels: label k stands at tick k + 1 from the left (x) or bottom (y), the
/// last one at the axis end, an empty one at zero. The tick step is the
/// 1-2-5 value nearest to the labels' spacing and the axis ends are whole
/// multiples of it. Nothing when the labels do not read as numbers, are
/// fewer than two per axis, do not rise, or disagree with the tick spacing
/// in pixels.
std::optional<AxisScale> ScaleFromPlot(const PlotData& plot);

}  // namespace model
