#pragma once

#include "formula/code_field.h"
#include "formula/evaluate_formula.h"

namespace solver {

/// The right-hand side f(x, y) of a compiled formula (the code of a
/// successful CompileFormula, which must outlive it), with the cache of
/// function values that every pass of one computation shares. Returns Real6
/// values; throws real::ArithmeticFault where the formula faults.
class FormulaSlope {
 public:
  explicit FormulaSlope(const formula::CodeField& code) : code_(code) {}

  long double operator()(double x, double y) {
    return formula::EvaluateFormulaAt(code_, x, y, &cache_);
  }

 private:
  const formula::CodeField& code_;
  formula::FunctionCache cache_;
};

}  // namespace solver
