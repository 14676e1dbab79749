#pragma once

// The isoclines of an equation dy/dx = f(x, y): the curves along which
// every solution crosses with the same slope c.

#include <array>
#include <vector>

#include "compute/solve.h"
#include "compute/solve_system.h"
#include "formula/code_field.h"
#include "model/plot_data.h"

namespace compute {

/// The slopes whose isoclines are traced, rising; 0 (the nullcline, where
/// solutions have horizontal tangents) is the middle one.
inline constexpr std::array<long double, 7> kIsoclineSlopes = {
    -2.0L, -1.0L, -0.5L, 0.0L, 0.5L, 1.0L, 2.0L};

/// The curves f(x, y) = slope in a view.
struct Isocline {
  long double slope = 0.0L;
  std::vector<Polyline> curves;
};

/// The isoclines of each of kIsoclineSlopes in `view` (in that order, an
/// entry with no curves where f never takes that slope there), traced with
/// TraceLevelCurves on f as SlopeAt evaluates it: points where f faults or
/// is not finite are left out. `code` is a compiled scalar formula; `view`
/// needs x_min < x_max and y_min < y_max.
std::vector<Isocline> Isoclines(const formula::CodeField& code,
                                const ViewRange& view);

/// The values a picture under `scale` shows: its axes' ranges.
ViewRange AxesView(const model::AxisScale& scale);

}  // namespace compute
