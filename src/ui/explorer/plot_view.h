#pragma once

// The value ranges of a picture and how the explorer moves them: zoomed
// about a point, panned by a quarter.

#include <optional>

#include "compute/solve.h"
#include "model/axis_scale_from_plot.h"
#include "model/plot_data.h"

namespace ui {

/// The visible ranges of `scale`: its axis ends.
compute::ViewRange ViewOf(const model::AxisScale& scale);

/// `view` scaled by `factor` (0.5 zooms in, 2 out) about (x, y): that point
/// keeps its place.
compute::ViewRange ZoomView(const compute::ViewRange& view,
                            long double x,
                            long double y,
                            long double factor);

/// `view` moved by `right` and `up` quarters of its width and height.
compute::ViewRange PanView(const compute::ViewRange& view, int right, int up);

}  // namespace ui
