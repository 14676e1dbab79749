#pragma once

#include "model/plot_data.h"
#include "solver/integrator.h"

namespace solver {

/// The pixel of (x, y) under `scale` (model::ScreenMap's Column and Row).
/// Raises real::ArithmeticFault 207 when a product does not fit 32 bits or
/// a coordinate does not fit its 16-bit field (0..65535); a wrapped value is
/// never stored.
model::PlotPoint MapPoint(const model::AxisScale& scale,
                          long double x,
                          long double y);

/// The sampling pass: stores the pixel of (x_min, y_start) as point 0, then
/// integrates again from x_min exactly as IntegrateRange does and stores
/// the pixel of every accepted point that differs from the last stored one,
/// until x >= x_max or kMaxRunPoints points are stored. Writes
/// plot.point_last only at the very end, so a fault leaves the old count.
/// Leaves state.y_low / y_high alone. `observer` sees every accepted step
/// and every stored point (its values).
template <typename F, typename Observer = NoPassObserver>
void SampleCurve(F&& f,
                 const IntegrationInput& input,
                 const model::AxisScale& scale,
                 SolverState& state,
                 model::PlotData& plot,
                 Observer&& observer = {}) {
  // Mapped before (x, y) is reset: a fault here names the range pass's end.
  plot.points[0] = MapPoint(scale, input.x_min, input.y_start);
  observer.OnStored(input.x_min, input.y_start);
  int next = 1;
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = detail::StartStep(input);
  do {
    const long double taken = NextPoint(f, input, state, h);
    observer.OnStep(state.x, state.y, taken);
    const model::PlotPoint point = MapPoint(scale, state.x_next, state.y_next);
    if (point != plot.points[next - 1]) {
      plot.points[next] = point;
      observer.OnStored(state.x, state.y);
      ++next;
    }
  } while (state.x < input.x_max && next < model::kMaxRunPoints);
  plot.point_last = static_cast<std::uint16_t>(next - 1);
}

}  // namespace solver
