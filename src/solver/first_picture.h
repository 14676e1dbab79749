#pragma once

#include <optional>

#include "model/axis_scale.h"
#include "model/plot_data.h"
#include "real/fault.h"
#include "real/recovery_point.h"
#include "solver/integrator.h"
#include "solver/range_pass.h"
#include "solver/sample_curve.h"

namespace solver {

/// Outcome of one computation of the first picture: nothing when it
/// completed, or the fault that ended it and the point reached.
struct RunResult {
  /// The fault that ended the run (an arithmetic fault, StepTooSmall or
  /// RangeTooNarrow); empty when the run completed.
  std::optional<real::Fault> fault;
  /// The point reached when the fault came: the start of the step being
  /// attempted, or the range pass's last point for a fault in the scaling.
  /// Real6 values in extended precision; 0 when the run completed.
  long double x = 0.0L;
  long double y = 0.0L;

  bool ok() const { return !fault.has_value(); }
};

/// Computes the first picture with any right-hand side `f(x, y)` (Real6
/// values in long double; may throw real::ArithmeticFault) in three
/// phases: the range pass, axis scaling, the sampling pass. A fault in any
/// of them ends the run at once; the result names it with (state.x,
/// state.y): the start of the step attempted, or the range pass's last
/// point for a fault in the scaling. After a fault `plot` and `scale` may
/// hold a mix of old and new values and must not be drawn. `range` and
/// `sampling` watch the two passes (see NoPassObserver); anything else they
/// throw goes through. Allocates nothing.
template <typename F,
          typename RangeObserver = NoPassObserver,
          typename SamplingObserver = NoPassObserver>
RunResult ComputeFirstPicture(F&& f,
                              const IntegrationInput& input,
                              model::PlotData& plot,
                              model::AxisScale& scale,
                              SolverState& state,
                              RangeObserver&& range = {},
                              SamplingObserver&& sampling = {}) {
  RunResult result;
  result.fault = real::RunWithRecoveryPoint([&] {
    IntegrateRange(f, input, state, range);
    model::ScaleAxes(input.x_min, input.x_max, state.y_low, state.y_high, scale,
                     plot);
    SampleCurve(f, input, scale, state, plot, sampling);
  });
  if (result.fault) {
    result.x = state.x;
    result.y = state.y;
  }
  return result;
}

}  // namespace solver
