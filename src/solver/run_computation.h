#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/code_field.h"
#include "graph/axis_scale.h"
#include "graph/plot_data.h"
#include "problem/problem.h"
#include "real/number_text.h"
#include "real/recovery_point.h"
#include "solver/integrator.h"
#include "solver/sample_curve.h"

namespace solver {

/// Outcome of one computation run.
struct RunResult {
  /// 0 when the run completed; otherwise the code of the fault that ended
  /// it: 200, 205, 207, kFaultStepTooSmall or graph::kFaultRangeTooNarrow.
  std::int16_t run_error_code = 0;
  /// The fault message, three lines in CP437 (empty when the run completed):
  /// the fault text, "x = " and "y = " with the point reached, each number
  /// with three decimals right-aligned in 8 characters (wider if needed).
  std::vector<std::string> message;

  bool ok() const { return run_error_code == 0; }
  /// The message as one text for a message box: each line starts with the
  /// centring mark (character 3), lines are separated by CR (character 13).
  std::string MessageText() const;
};

/// The German text of a run fault code (CP437): "Division durch 0",
/// "Fließkommaüberlauf", "Unzulässige Werte", "Schrittweite zu klein",
/// "Wertebereich zu schmal".
std::string_view FaultText(int code);

/// Builds the three message lines for fault `code` at the point (x, y).
std::vector<std::string> FaultMessage(int code, long double x, long double y);

/// Runs the three phases with any right-hand side `f(x, y)` (Real6 values
/// in long double; may throw real::ArithmeticFault): the range pass, axis
/// scaling, the sampling pass. A fault in any of them ends the run at once;
/// the message names (state.x, state.y): the start of the step attempted,
/// or the range pass's last point for a fault in the scaling. After a fault
/// `plot` and `scale` may hold a mix of old and new values and must not be
/// drawn. Allocates nothing until a fault message is built.
template <typename F>
RunResult RunComputationWith(F&& f,
                             const IntegrationInput& input,
                             graph::PlotData& plot,
                             graph::AxisScale& scale,
                             SolverState& state) {
  RunResult result;
  result.run_error_code =
      static_cast<std::int16_t>(real::RunWithRecoveryPoint([&] {
        IntegrateRange(f, input, state);
        graph::ScaleAxes(input.x_min, input.x_max, state.y_low, state.y_high,
                         scale, plot);
        SampleCurve(f, input, scale, state, plot);
      }));
  if (result.run_error_code != 0) {
    result.message = FaultMessage(result.run_error_code, state.x, state.y);
  }
  return result;
}

/// Computes the picture of `problem` with the compiled formula `code` (from
/// a successful CompileFormula) into `plot` and `scale`; see
/// RunComputationWith. `state` receives the integration's working point.
RunResult RunComputation(const problem::Problem& problem,
                         const formula::CodeField& code,
                         graph::PlotData& plot,
                         graph::AxisScale& scale,
                         SolverState& state);

/// The same with a working state of its own.
RunResult RunComputation(const problem::Problem& problem,
                         const formula::CodeField& code,
                         graph::PlotData& plot,
                         graph::AxisScale& scale);

}  // namespace solver
