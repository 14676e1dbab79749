#pragma once

// The value ranges of a picture and how the explorer moves them: read back
// from a stored picture, zoomed about a point, panned by a quarter.

#include <optional>

#include "compute/solve.h"
#include "graph/plot_data.h"

namespace graph {

/// The axes of a stored picture (a loaded plot file holds pixels, not
/// numbers) read back from its axis geometry and labels: label k stands at
/// tick k + 1 from the left (x) or bottom (y), the last one at the axis end,
/// an empty one at zero. The tick step is the 1-2-5 value nearest to the
/// labels' spacing and the axis ends are whole multiples of it. Nothing
/// when the labels do not read as numbers, are fewer than two per axis, do
/// not rise, or disagree with the tick spacing in pixels.
std::optional<AxisScale> ScaleFromPlot(const PlotData& plot);

/// The visible ranges of `scale`: its axis ends.
compute::ViewRange ViewOf(const AxisScale& scale);

/// x at the middle of picture column `column`, and y at row `row` (the
/// inverse of PixelColumn and PixelRow).
long double ColumnValue(const AxisScale& scale, int column);
long double RowValue(const AxisScale& scale, int row);

/// `view` scaled by `factor` (0.5 zooms in, 2 out) about (x, y): that point
/// keeps its place.
compute::ViewRange ZoomView(const compute::ViewRange& view,
                            long double x,
                            long double y,
                            long double factor);

/// `view` moved by `right` and `up` quarters of its width and height.
compute::ViewRange PanView(const compute::ViewRange& view, int right, int up);

}  // namespace graph
