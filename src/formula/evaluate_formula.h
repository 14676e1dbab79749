#pragma once

#include "formula/code_field.h"
#include "formula/function_cache.h"

namespace formula {

/// Evaluates the compiled formula `code` at (x, y) and returns f(x, y).
///
/// x and y must be values a Real6 holds (e.g. LoadReal6 results); the result
/// is one too. Each operation works on exact extended-precision operands and
/// rounds its result with the Real6 store rule; Tan (sin/cos), Log (ln/ln 10)
/// and Sqr (v*v) round once. Throws real::ArithmeticFault: 200 for a/0 with
/// a != 0 (also tan where the cosine is exactly 0), 207 for 0/0, the square
/// root of a negative value and ln/log of a value <= 0, 205 when a result
/// (exp included) lies above the Real6 range. Results below the Real6 range
/// become 0 silently. Allocates nothing.
///
/// Warning: the code is trusted. It must come from a successful
/// CompileFormula; a failed compilation leaves a field without Op::End, and
/// evaluating it reads garbage.
long double EvaluateFormula(const CodeField& code,
                            long double x,
                            long double y);

/// EvaluateFormula with x and y handed over as doubles, which hold every
/// Real6 value exactly and pass in registers (an extended argument goes
/// through memory). Same results, faults and requirements. With a `cache`,
/// the functions Sin .. Log look their result up there first and leave it
/// there; one cache serves one compiled formula (e.g. one computation run).
long double EvaluateFormulaAt(const CodeField& code,
                              double x,
                              double y,
                              FunctionCache* cache = nullptr);

/// The value f(t, x, y) of a system formula's code (a successful
/// CompileFormula with FormulaVariables::TXY): the same operations,
/// rounding, faults and requirements as EvaluateFormula, with t as a third
/// Real6 value. The code of a scalar formula gives what EvaluateFormula
/// gives.
long double EvaluateSystemFormula(const CodeField& code,
                                  long double t,
                                  long double x,
                                  long double y);

/// EvaluateSystemFormula with doubles and an optional cache, as
/// EvaluateFormulaAt.
long double EvaluateSystemFormulaAt(const CodeField& code,
                                    double t,
                                    double x,
                                    double y,
                                    FunctionCache* cache = nullptr);

}  // namespace formula
