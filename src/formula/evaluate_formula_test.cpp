/*
 * Checks that a compiled formula gives the value, or raises the arithmetic fault, that its
 * operations call for when results are rounded to Real6. The text goes through Compiled to a
 * CodeField, which Evaluate runs for a value and FaultOf for the kind of fault. Expected values
 * are worked out in long double and passed through RoundToReal6 at the points where the evaluator
 * must round, so exact comparison is mostly possible. The last tests use formulas near the length
 * limit to load the nesting and the store of pending values.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace formula {
namespace {

using real::RoundToReal6;

// The error position is read only if the check fails, because gtest evaluates the streamed message
// in that case alone.
CodeField Compiled(const std::string& formula) {
  const CompileResult result = CompileFormula(formula);
  EXPECT_TRUE(result.ok()) << formula << ": error at "
                           << result.error->position;
  return result.code;
}

long double Evaluate(const std::string& formula,
                     long double x = 0.0L,
                     long double y = 0.0L) {
  return EvaluateFormula(Compiled(formula), x, y);
}

// The fault an evaluation raises, or nothing.
std::optional<real::Fault> FaultOf(const std::string& formula,
                                   long double x = 0.0L,
                                   long double y = 0.0L) {
  // Compiling stays outside the try block, so a fault raised there is not mistaken for one of the
  // evaluation.
  const CodeField code = Compiled(formula);
  try {
    EvaluateFormula(code, x, y);
  } catch (const real::ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

TEST(EvaluateFormulaTest, RoundsEveryOperationToReal6) {
  struct Row {
    const char* formula;
    long double x;
    long double y;
    long double expected;
  };
  const long double third = RoundToReal6(1.0L / 3.0L);
  // An expected value has one RoundToReal6 per rounded operation: 1/3*3 rounds the quotient, then
  // the product. Results too small for the format, such as 1E-30*1E-30, become 0 without a fault.
  const Row rows[] = {
      {"cos(x)*y", 0, 1, 1},
      {"x-y", 3, 0.25L, 2.75L},
      {"1/3", 0, 0, third},
      {"1/3*3", 0, 0, RoundToReal6(third * 3)},
      {"x/y", 1, 4, 0.25L},
      {"-(x+1)", 2, 0, -3},
      {"sqrt(2)", 0, 0, RoundToReal6(sqrtl(2.0L))},
      {"arctan(1)*4", 0, 0, RoundToReal6(RoundToReal6(atanl(1.0L)) * 4)},
      {"exp(1)", 0, 0, RoundToReal6(expl(1.0L))},
      {"ln(x)", 10, 0, RoundToReal6(logl(10.0L))},
      {"sin(x)", third, 0, RoundToReal6(sinl(third))},
      {"sqr(x)", third, 0, RoundToReal6(third * third)},
      {"int(-2.5)", 0, 0, -2},
      {"frac(-2.5)", 0, 0, -0.5L},
      {"int(2.9999)", 0, 0, 2},
      {"frac(x)", 1e20L, 0, 0},
      {"abs(x)", -7, 0, 7},
      {"exp(-100)", 0, 0, 0},
      {"1E-30*1E-30", 0, 0, 0},
      {"x", real::kMaxReal6, 0, real::kMaxReal6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    EXPECT_EQ(Evaluate(row.formula, row.x, row.y), row.expected);
  }
}

TEST(EvaluateFormulaTest, ConstantComesBackByteForByte) {
  const CompileResult result = CompileFormula("-1.2345678901e-17");
  ASSERT_TRUE(result.ok());
  // Byte 0 is the opcode and bytes 1 to 6 are the constant. The comparison holds only if the minus
  // sign is already part of the stored constant, not a separate negation after it.
  const real::Real6 stored{{result.code.code[1], result.code.code[2],
                            result.code.code[3], result.code.code[4],
                            result.code.code[5], result.code.code[6]}};
  EXPECT_EQ(real::StoreReal6(EvaluateFormula(result.code, 1, 2)), stored);
}

TEST(EvaluateFormulaTest, CosineNearHalfPiIsSmallButNotZero) {
  // Rounding moves the argument slightly off half pi, so its cosine is about as large as that
  // rounding error and must not collapse to 0.
  const long double half_pi = RoundToReal6(acosl(0.0L));
  const long double value = Evaluate("cos(x)*y", half_pi, 1);
  EXPECT_NE(value, 0.0L);
  EXPECT_LT(fabsl(value), 1e-11L);
}

TEST(EvaluateFormulaTest, NegativeZeroNeverLeaves) {
  // The sign bit is tested because -0.0 == 0.0 would pass an equality check.
  EXPECT_FALSE(std::signbit(Evaluate("-x", 0, 0)));
  EXPECT_FALSE(std::signbit(Evaluate("int(-0.5)")));
}

TEST(EvaluateFormulaTest, TanAndLogRoundOnce) {
  int tan_differs = 0;
  int log_differs = 0;
  for (int i = 1; i <= 2000; ++i) {
    // The arguments run from 0.000731 to 1.462, which stays below half pi, so the cosine never
    // reaches 0.
    const long double x = RoundToReal6(i * 0.000731L);
    const long double tan_once = RoundToReal6(sinl(x) / cosl(x));
    EXPECT_EQ(Evaluate("tan(x)", x), tan_once) << "x=" << i;
    tan_differs +=
        tan_once != RoundToReal6(RoundToReal6(sinl(x)) / RoundToReal6(cosl(x)));
    const long double log_once = RoundToReal6(logl(x) / logl(10.0L));
    EXPECT_EQ(Evaluate("log(x)", x), log_once) << "x=" << i;
    log_differs += log_once != RoundToReal6(RoundToReal6(logl(x)) /
                                            RoundToReal6(logl(10.0L)));
  }
  // The table must tell single from double rounding.
  EXPECT_GT(tan_differs, 0);
  EXPECT_GT(log_differs, 0);
  EXPECT_NEAR(static_cast<double>(Evaluate("log(1000)")), 3.0, 1e-11);
}

TEST(EvaluateFormulaTest, RaisesTheFaultsOfTheOperation) {
  struct Row {
    const char* formula;
    long double x;
    std::optional<real::Fault> fault;
  };
  // A zero divisor is DivisionByZero for a nonzero dividend, even 1e-38, but InvalidOperation for
  // 0/0. The row sqr(1E20)/1E20 faults although its final value would fit, while exp(88), about
  // 1.65e38, is still in range.
  const Row rows[] = {
      {"1/0", 0, real::Fault::DivisionByZero},
      {"x/0", -3, real::Fault::DivisionByZero},
      {"x/0", 1e-38L, real::Fault::DivisionByZero},
      {"0/0", 0, real::Fault::InvalidOperation},
      {"x/(x-x)", 0, real::Fault::InvalidOperation},
      {"sqrt(-1)", 0, real::Fault::InvalidOperation},
      {"ln(0)", 0, real::Fault::InvalidOperation},
      {"ln(x)", -1e-30L, real::Fault::InvalidOperation},
      {"log(-2)", 0, real::Fault::InvalidOperation},
      {"exp(100)", 0, real::Fault::Overflow},
      {"exp(x)", 1e30L, real::Fault::Overflow},
      {"sqr(1E20)", 0, real::Fault::Overflow},
      {"x*10", 1e38L, real::Fault::Overflow},
      {"x+x", real::kMaxReal6, real::Fault::Overflow},
      {"x/1E-10", 1e30L, real::Fault::Overflow},
      {"sqr(1E20)/1E20", 0, real::Fault::Overflow},  // intermediate too
      {"sqrt(0)+exp(88)", 0, std::nullopt},
      {"tan(x)", 1e30L, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    EXPECT_EQ(FaultOf(row.formula, RoundToReal6(row.x)), row.fault);
  }
}

// x nested in `depth` parentheses.
std::string Nested(int depth) {
  return std::string(depth, '(') + "x" + std::string(depth, ')');
}

TEST(EvaluateFormulaTest, DeepNestingWorks) {
  EXPECT_EQ(Evaluate(Nested(50), 1.5L), 1.5L);
  const std::string deepest = Nested(127);
  // Two times 127 parentheses and the x make 255 characters; the assertion keeps this the longest
  // formula allowed if the limit changes.
  ASSERT_EQ(deepest.size(), kMaxFormulaLength);
  EXPECT_EQ(Evaluate(deepest, -2.25L), -2.25L);
}

TEST(EvaluateFormulaTest, HoldsEveryValueAMaximalFormulaLeavesPending) {
  // x-y*(x-y*( ... x ... )) keeps two values pending per level: 85 values
  // in a 253-character formula, more than the 50 places of a small stack.
  std::string formula = "x";
  long double expected = 3.0L;
  // A level adds six characters, so a 43rd would give 259 and break the limit.
  for (int level = 0; level < 42; ++level) {
    formula = "x-y*(" + formula + ")";
    // Rounds the product before the difference, as the evaluator does. From 3 the values go 1.5,
    // 2.25, 1.875 and so on.
    expected = RoundToReal6(3.0L - RoundToReal6(0.5L * expected));
  }
  ASSERT_LE(formula.size(), kMaxFormulaLength);
  EXPECT_EQ(Evaluate(formula, 3.0L, 0.5L), expected);
}

}  // namespace
}  // namespace formula
