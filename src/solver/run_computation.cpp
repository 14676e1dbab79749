#include "solver/run_computation.h"

#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"

namespace solver {

std::string RunResult::MessageText() const {
  std::string text;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (i > 0) {
      text += '\r';
    }
    text += '\x03';
    text += message[i];
  }
  return text;
}

std::string_view FaultText(int code) {
  // CP437: \xE1 is ß, \x81 is ü, \x84 is ä.
  switch (code) {
    case real::kFaultDivisionByZero:
      return "Division durch 0";
    case real::kFaultOverflow:
      return "Flie\xE1komma\x81"
             "berlauf";
    case kFaultStepTooSmall:
      return "Schrittweite zu klein";
    case graph::kFaultRangeTooNarrow:
      return "Wertebereich zu schmal";
    case real::kFaultInvalidOperation:
    default:
      return "Unzul\x84ssige Werte";
  }
}

std::vector<std::string> FaultMessage(int code, long double x, long double y) {
  return {std::string(FaultText(code)), "x = " + real::FixedText(x, 3, 8),
          "y = " + real::FixedText(y, 3, 8)};
}

RunResult RunComputation(const problem::Problem& problem,
                         const formula::CodeField& code,
                         graph::PlotData& plot,
                         graph::AxisScale& scale,
                         SolverState& state) {
  formula::FunctionCache cache;
  auto f = [&code, &cache](double x, double y) {
    return formula::EvaluateFormulaAt(code, x, y, &cache);
  };
  return RunComputationWith(f, InputOf(problem), plot, scale, state);
}

RunResult RunComputation(const problem::Problem& problem,
                         const formula::CodeField& code,
                         graph::PlotData& plot,
                         graph::AxisScale& scale) {
  SolverState state;
  return RunComputation(problem, code, plot, scale, state);
}

}  // namespace solver
