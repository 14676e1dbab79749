/*
 * Traces one set of level curves for each preset slope by handing the formula's slope to the grid
 * tracer, and turns stored axis limits into a view rectangle.
 */
#include "compute/isoclines.h"

#include "compute/level_curves.h"
#include "real/real6.h"

namespace compute {

std::vector<Isocline> Isoclines(const formula::CodeField& code,
                                const ViewRange& view) {
  // Capturing `code` by reference suffices, as tracing ends before this function returns.
  const PlaneFunction slope = [&code](long double x, long double y) {
    return SlopeAt(code, x, y);
  };
  std::vector<Isocline> isoclines;
  isoclines.reserve(kIsoclineSlopes.size());
  for (const long double c : kIsoclineSlopes) {
    isoclines.push_back({c, TraceLevelCurves(slope, view, c)});
  }
  return isoclines;
}

ViewRange AxesView(const model::AxisScale& scale) {
  return {real::LoadReal6(scale.x_axis_min), real::LoadReal6(scale.x_axis_max),
          real::LoadReal6(scale.y_axis_min), real::LoadReal6(scale.y_axis_max)};
}

}  // namespace compute
