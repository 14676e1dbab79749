/*
 * Binds a compiled formula to the solver as the right-hand side f(x, y) and leaves both passes and
 * the scaling between them to RunComputationWith.
 */
#include "solver/run_computation.h"

#include "formula/evaluate_formula.h"

namespace solver {

RunResult RunComputation(const model::Problem& problem,
                         const formula::CodeField& code,
                         model::PlotData& plot,
                         model::AxisScale& scale,
                         SolverState& state) {
  // Shared by both passes of one run; being local, it carries nothing over to a run with another
  // formula.
  formula::FunctionCache cache;
  auto f = [&code, &cache](double x, double y) {
    return formula::EvaluateFormulaAt(code, x, y, &cache);
  };
  return RunComputationWith(f, InputOf(problem), plot, scale, state);
}

RunResult RunComputation(const model::Problem& problem,
                         const formula::CodeField& code,
                         model::PlotData& plot,
                         model::AxisScale& scale) {
  SolverState state;
  return RunComputation(problem, code, plot, scale, state);
}

}  // namespace solver
