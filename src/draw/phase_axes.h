#pragma once

// The axes of a system's two pictures: the phase plane (x across, y up) and
// the time picture (t across, x and y up), both by the 1-2-5 rule.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/solve_system.h"
#include "model/plot_data.h"

namespace draw {

/// Axes ready to draw: where values go (`scale`) and what DrawPlotAxes
/// draws (`plot`: axis lines, tick spacing and labels; no curve pixels).
struct PictureAxes {
  model::AxisScale scale{};
  std::unique_ptr<model::PlotData> plot;
};

/// Axes by the 1-2-5 rule fitted to [x_lo, x_hi] × [y_lo, y_hi] (x_lo <
/// x_hi, y_lo <= y_hi after rounding to Real6), or nothing when ScaleAxes
/// faults on these ranges (an empty x range, numbers beyond the Real6).
std::optional<PictureAxes> FitAxes(long double x_lo,
                                   long double x_hi,
                                   long double y_lo,
                                   long double y_hi);

/// The axes of the phase picture of `solved`: solved.scale, with the
/// geometry and labels ScaleAxes wrote for it (labels of the digits their
/// step needs). A scale that no fit made (an empty result) gives the axes
/// of [−1, 1] × [−1, 1].
PictureAxes PhaseAxes(const compute::Solved& solved);

/// The axes of the time picture of `solved`: t across, fitted to the t
/// range of all trajectories' points; the values up, fitted to the range of
/// every coordinate of TimeCoordinates over all of them. Values that are
/// not finite are left out; with no points at all the axes of [0, 1] ×
/// [0, 0].
PictureAxes TimeAxes(const compute::Solved& solved);

/// The coordinates the time picture draws over t: every variable when the
/// trajectories keep their whole states, else the plane's two.
std::vector<int> TimeCoordinates(const compute::Solved& solved);

/// The name of coordinate `axis`: "t" or its variable's (x and y for the
/// first two when the result names no variables).
std::string_view CoordinateName(const compute::Solved& solved, int axis);

/// Coordinate `axis` (a variable's index or compute::kTimeAxis) at point
/// `k` of `trajectory`, one of solved's: read from its states when it keeps
/// them (n values a point), else from the point of the plane when `axis` is
/// one of the plane's; NaN otherwise.

double CoordinateAt(const compute::Solved& solved,
                    const compute::Trajectory& trajectory,
                    std::size_t k,
                    int axis);

}  // namespace draw
