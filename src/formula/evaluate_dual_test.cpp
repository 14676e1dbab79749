/*
 * Tests EvaluateSystemDual on formulas compiled from text. One test compares the derivatives with
 * formulas worked out by hand and the value with EvaluateSystemFormula; the other expects the
 * fault kinds of the plain evaluator and looks at the square root at 0.
 */
#include "formula/evaluate_dual.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace formula {
namespace {

// Compiles with TXY so that rows may use t. The check is an EXPECT because googletest's ASSERT
// macros need a function that returns void.
CodeField Compile(const char* text) {
  const CompileResult result =
      CompileFormula(text, Parameters{}, FormulaVariables::TXY);
  EXPECT_TRUE(result.ok()) << text;
  return result.code;
}

TEST(EvaluateSystemDualTest, DerivativesMatchTheKnownOnes) {
  using Derivative = std::function<long double(long double, long double)>;
  // The expected derivatives take x and y but not t; the row "-t*x" has the fixed t = 2 worked
  // into its -2.
  struct Row {
    const char* formula;
    Derivative d_dx;
    Derivative d_dy;
  };
  const Row rows[] = {
      {"x*(1-y)", [](auto, auto y) { return 1 - y; },
       [](auto x, auto) { return -x; }},
      {"x/y", [](auto, auto y) { return 1 / y; },
       [](auto x, auto y) { return -x / (y * y); }},
      {"sin(x)*cos(y)", [](auto x, auto y) { return cosl(x) * cosl(y); },
       [](auto x, auto y) { return -sinl(x) * sinl(y); }},
      {"tan(x*y)",
       [](auto x, auto y) { return y / (cosl(x * y) * cosl(x * y)); },
       [](auto x, auto y) { return x / (cosl(x * y) * cosl(x * y)); }},
      {"arctan(x-y)",
       [](auto x, auto y) { return 1 / (1 + (x - y) * (x - y)); },
       [](auto x, auto y) { return -1 / (1 + (x - y) * (x - y)); }},
      {"exp(x)+ln(y)", [](auto x, auto) { return expl(x); },
       [](auto, auto y) { return 1 / y; }},
      {"log(x*y)", [](auto x, auto) { return 1 / (x * logl(10.0L)); },
       [](auto, auto y) { return 1 / (y * logl(10.0L)); }},
      {"sqr(x)-sqrt(y)", [](auto x, auto) { return 2 * x; },
       [](auto, auto y) { return -0.5L / sqrtl(y); }},
      {"abs(x-y)+frac(x)+int(y)", [](auto, auto) { return -1.0L; },
       [](auto, auto) { return 1.0L; }},
      {"-t*x", [](auto, auto) { return -2.0L; },
       [](auto, auto) { return 0.0L; }},
      {"y", [](auto, auto) { return 0.0L; }, [](auto, auto) { return 1.0L; }},
      {"3", [](auto, auto) { return 0.0L; }, [](auto, auto) { return 0.0L; }},
  };
  // The evaluator requires Real6 values, so 0.7 and 1.3 are rounded first; 2 is exact. As x < y,
  // the argument of abs is about -0.6 and its slope -1, which gives -1 by x and +1 by y; frac and
  // int add nothing to either.
  const long double x = real::RoundToReal6(0.7L);
  const long double y = real::RoundToReal6(1.3L);
  const long double t = 2.0L;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CodeField code = Compile(row.formula);
    const DualValue dual = EvaluateSystemDual(code, t, x, y);
    // The value is the evaluator's to the bit.
    EXPECT_EQ(dual.value, EvaluateSystemFormula(code, t, x, y));
    // Derivatives of rounded intermediates: a few Real6 ulps of slack.
    EXPECT_NEAR(dual.d_dx, row.d_dx(x, y), 1e-9L);
    EXPECT_NEAR(dual.d_dy, row.d_dy(x, y), 1e-9L);
  }
}

TEST(EvaluateSystemDualTest, FaultsWhereTheValueFaults) {
  struct Row {
    const char* formula;
    long double x;
    real::Fault fault;
  };
  // The first two rows differ in the numerator: 1/0 is a division by zero, 0/0 an invalid
  // operation. exp(1e4) is about 1e4343, which an extended value still holds, so the overflow
  // comes from the much smaller Real6 range.
  const Row rows[] = {
      {"1/x", 0.0L, real::Fault::DivisionByZero},
      {"x/x", 0.0L, real::Fault::InvalidOperation},
      {"ln(x)", 0.0L, real::Fault::InvalidOperation},
      {"sqrt(x)", -1.0L, real::Fault::InvalidOperation},
      {"exp(x)", 1e4L, real::Fault::Overflow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    try {
      EvaluateSystemDual(Compile(row.formula), 0.0L, row.x, 1.0L);
      // Reached when the evaluation returns normally; without it a row that throws nothing would
      // pass unnoticed.
      ADD_FAILURE() << "no fault";
    } catch (const real::ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), row.fault);
    }
  }
  // sqrt at 0 has a value and an infinite slope.
  const DualValue root = EvaluateSystemDual(Compile("sqrt(x)"), 0, 0, 0);
  EXPECT_EQ(root.value, 0.0L);
  // The infinite slope is multiplied by the derivative 1 that x starts with, so d_dx stays
  // infinite.
  EXPECT_TRUE(std::isinf(root.d_dx));
}

}  // namespace
}  // namespace formula
