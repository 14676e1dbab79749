// System formulas: t, x and y as variables, and the scalar code untouched.

#include <string>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/disassemble.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"

namespace formula {
namespace {

CompileResult CompileSystem(const std::string& text,
                            const Parameters& parameters = {}) {
  return CompileFormula(text, parameters, FormulaVariables::TXY);
}

TEST(CompileSystemFormulaTest, PushesTXAndY) {
  struct Row {
    const char* formula;
    const char* code;
  };
  const Row rows[] = {
      {"t", "PushT, End"},
      {"T*x-y", "PushT, PushX, Mul, PushY, Sub, End"},
      {"-sin(t)", "PushT, Sin, Neg, End"},
      {"x*(1-y)", "PushX, Const 1, PushY, Sub, Mul, End"},
      {"k*t", "Const 0.5, PushT, Mul, End"},
  };
  const Parameters k = {{"k", real::StoreReal6(0.5L)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileSystem(row.formula, k);
    ASSERT_TRUE(result.ok()) << result.error->position;
    EXPECT_EQ(DisassembleSystem(result.code), row.code);
  }
  EXPECT_EQ(CompileSystem("t").code.code[0], 21);
}

TEST(CompileSystemFormulaTest, ScalarCodeStaysAsItWas) {
  const char* const formulas[] = {"cos(x)*y", "-2.5*x+y/3", "sqrt(abs(x-y))",
                                  "t",        "x*t",        "2*tan(x)"};
  for (const char* formula : formulas) {
    SCOPED_TRACE(formula);
    const CompileResult plain = CompileFormula(formula);
    const CompileResult xy = CompileFormula(formula, {}, FormulaVariables::XY);
    EXPECT_EQ(plain.code.code, xy.code.code);
    EXPECT_EQ(plain.code_length, xy.code_length);
    EXPECT_EQ(plain.error, xy.error);
  }
  // t stays unknown to a scalar formula, at the same position.
  const CompileResult t = CompileFormula("x*t");
  ASSERT_FALSE(t.ok());
  EXPECT_EQ(*t.error, (CompileError{CompileErrorKind::UnknownFunction, 4}));
  // A name that is none of t, x, y and no function is still unknown.
  const CompileResult z = CompileSystem("t+z");
  ASSERT_FALSE(z.ok());
  EXPECT_EQ(z.error->kind, CompileErrorKind::UnknownFunction);
}

TEST(CompileSystemFormulaTest, EvaluatesAsTheScalarEvaluatorDoes) {
  struct Row {
    const char* formula;
    long double t, x, y;
  };
  const Row rows[] = {
      {"t*x-y/3", 0.7L, 1.1L, -2.3L},
      {"sin(t)+cos(x)*y", 2.0L, -0.4L, 5.5L},
      {"exp(-t)*x*(1-y)", 1.25L, 3.0L, 0.2L},
      {"t/3", 1.0L, 0.0L, 0.0L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const real::Real6 t = real::StoreReal6(row.t);
    const long double x = real::RoundToReal6(row.x);
    const long double y = real::RoundToReal6(row.y);
    // The scalar formula with t's value in its place (as a parameter).
    const CompileResult with_t = CompileSystem(row.formula);
    const CompileResult typed = CompileFormula(row.formula, {{"t", t}});
    ASSERT_TRUE(with_t.ok());
    ASSERT_TRUE(typed.ok());
    const long double value =
        EvaluateSystemFormula(with_t.code, real::LoadReal6(t), x, y);
    EXPECT_EQ(value, EvaluateFormula(typed.code, x, y));
    EXPECT_EQ(EvaluateSystemFormulaAt(
                  with_t.code, static_cast<double>(real::LoadReal6(t)),
                  static_cast<double>(x), static_cast<double>(y)),
              value);
  }
  // A scalar code gives the same under both evaluators.
  const CompileResult scalar = CompileFormula("x*y-sin(x)/3");
  EXPECT_EQ(EvaluateSystemFormula(scalar.code, 9.0L, 1.5L, 2.5L),
            EvaluateFormula(scalar.code, 1.5L, 2.5L));
  // t in place of x gives exactly x's result.
  const CompileResult tx = CompileSystem("t*y-sin(t)/3");
  EXPECT_EQ(EvaluateSystemFormula(tx.code, 1.5L, 7.0L, 2.5L),
            EvaluateFormula(scalar.code, 1.5L, 2.5L));
}

TEST(CompileSystemFormulaTest, FaultsAsTheScalarEvaluatorDoes) {
  const CompileResult code = CompileSystem("x/(t-1)");
  EXPECT_THROW(EvaluateSystemFormula(code.code, 1.0L, 2.0L, 0.0L),
               real::ArithmeticFault);
  EXPECT_EQ(EvaluateSystemFormula(code.code, 2.0L, 2.0L, 0.0L), 2.0L);
}

}  // namespace
}  // namespace formula
