#pragma once

// The right-hand sides of a system as one callable, for the pair stepper
// and for the searches of the phase plane.

#include <array>

#include "formula/code_field.h"
#include "formula/evaluate_dual.h"
#include "formula/evaluate_formula.h"
#include "formula/function_cache.h"
#include "solver/pair_stepper.h"

namespace compute {

/// (f, g) of two compiled system formulas (codes of a successful
/// CompileFormula with FormulaVariables::TXY, which must outlive it), each
/// with its cache of function values. Takes and returns Real6 values;
/// throws real::ArithmeticFault where either formula faults.
class SystemField {
 public:
  SystemField(const formula::CodeField& dx, const formula::CodeField& dy)
      : dx_(dx), dy_(dy) {}

  solver::PairSlope operator()(long double t, long double x, long double y) {
    const double td = static_cast<double>(t);
    const double xd = static_cast<double>(x);
    const double yd = static_cast<double>(y);
    return {formula::EvaluateSystemFormulaAt(dx_, td, xd, yd, &dx_cache_),
            formula::EvaluateSystemFormulaAt(dy_, td, xd, yd, &dy_cache_)};
  }

  /// f and g with their derivatives by x and y at (t, x, y).
  std::array<formula::DualValue, 2> Dual(long double t,
                                         long double x,
                                         long double y) const {
    return {formula::EvaluateSystemDual(dx_, t, x, y),
            formula::EvaluateSystemDual(dy_, t, x, y)};
  }

  const formula::CodeField& dx() const { return dx_; }
  const formula::CodeField& dy() const { return dy_; }

 private:
  const formula::CodeField& dx_;
  const formula::CodeField& dy_;
  formula::FunctionCache dx_cache_;
  formula::FunctionCache dy_cache_;
};

}  // namespace compute
