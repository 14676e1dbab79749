#pragma once

#include "formula/code_field.h"

namespace formula {

/// A value with its partial derivatives by x and by y.
struct DualValue {
  long double value = 0.0L;
  long double d_dx = 0.0L;
  long double d_dy = 0.0L;
};

/// Evaluates system code (or a scalar formula's code) at (t, x, y) in
/// forward-mode automatic differentiation: `value` is bit for bit what
/// EvaluateSystemFormula gives, with the same faults (thrown as
/// real::ArithmeticFault where the value faults); the derivatives are
/// carried in extended precision without rounding. frac and int have
/// derivative 0, abs the sign of its argument (0 at 0); the derivative of
/// sqrt at 0 is infinite. Allocates nothing; the code is trusted as for
/// EvaluateFormula.
DualValue EvaluateSystemDual(const CodeField& code,
                             long double t,
                             long double x,
                             long double y);

}  // namespace formula
