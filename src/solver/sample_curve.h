#pragma once

#include "model/plot_data.h"
#include "solver/integration_loop.h"
#include "solver/integrator.h"
#include "solver/range_pass.h"

namespace solver {

/// The pixel of (x, y) under `scale` (model::ScreenMap's Column and Row).
/// Raises real::ArithmeticFault 207 when a product does not fit 32 bits or
/// a coordinate does not fit its 16-bit field (0..65535); a wrapped value is
/// never stored.
model::PlotPoint MapPoint(const model::AxisScale& scale,
                          long double x,
                          long double y);

namespace detail {

// Walks the sampling pass: stores the pixel of every accepted point that
// differs from the last stored one, into room the record already has.
template <typename Observer>
struct SamplingWalker : StepWalker {
  const IntegrationInput& input;
  const model::AxisScale& scale;
  model::PlotData& plot;
  int& next;
  Observer& observer;

  bool AfterStep(const SolverState& state, long double taken) {
    observer.OnStep(state.x, state.y, taken);
    const model::PlotPoint point = MapPoint(scale, state.x_next, state.y_next);
    if (point != plot.points[next - 1]) {
      plot.points[next] = point;
      observer.OnStored(state.x, state.y);
      ++next;
    }
    return state.x < input.x_max && next < model::kMaxRunPoints;
  }
};

}  // namespace detail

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
  detail::BeginPass(observer);
  // Mapped before (x, y) is reset: a fault here names the range pass's end.
  plot.points[0] = MapPoint(scale, input.x_min, input.y_start);
  observer.OnStored(input.x_min, input.y_start);
  int next = 1;
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = StartStep(input);
  Integrate(
      f, input, state, h,
      detail::SamplingWalker<Observer>{{}, input, scale, plot, next, observer});
  plot.point_last = static_cast<std::uint16_t>(next - 1);
}

}  // namespace solver
