// Stand-in for SolveSystem until the systems computation lands: it computes
// nothing and returns an empty picture. DirectionAt evaluates the two
// formulas at (x, y) as the scalar formulas do (without t).
#include "compute/solve_system.h"

#include <cmath>

#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"

namespace compute {

SystemResult SolveSystem(const model::SystemProblem& /*problem*/,
                         const SystemOptions& /*options*/) {
  return SystemSolved{};
}

std::optional<model::Point> DirectionAt(const formula::CodeField& dx_code,
                                        const formula::CodeField& dy_code,
                                        long double /*t*/,
                                        long double x,
                                        long double y) {
  try {
    const long double f = formula::EvaluateFormulaAt(
        dx_code, static_cast<double>(x), static_cast<double>(y));
    const long double g = formula::EvaluateFormulaAt(
        dy_code, static_cast<double>(x), static_cast<double>(y));
    if (!std::isfinite(f) || !std::isfinite(g)) {
      return std::nullopt;
    }
    return model::Point{f, g};
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace compute
