#include "formula/compile_formula.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/disassemble.h"

namespace formula {
namespace {

std::vector<int> CodeBytes(const CompileResult& result) {
  return {result.code.code.begin(),
          result.code.code.begin() + result.code_length};
}

TEST(CompileFormulaTest, WritesPostfixCode) {
  struct Row {
    const char* formula;
    const char* code;
  };
  const Row rows[] = {
      {"cos(x)*y", "PushX, Cos, PushY, Mul, End"},
      {"COS ( X ) * Y", "PushX, Cos, PushY, Mul, End"},
      {"C O S(X)*Y", "PushX, Cos, PushY, Mul, End"},
      {"-(x+1)", "PushX, Const 1, Add, Neg, End"},
      {"-2*x", "Const -2, PushX, Mul, End"},
      {"x - -1", "PushX, Const -1, Sub, End"},
      {"-x*y", "PushX, Neg, PushY, Mul, End"},
      {"-sin(x)", "PushX, Sin, Neg, End"},
      {"2*-x", "Const 2, PushX, Neg, Mul, End"},
      {"x+y*x", "PushX, PushY, PushX, Mul, Add, End"},
      {"x-y-x", "PushX, PushY, Sub, PushX, Sub, End"},
      {"x/y/x", "PushX, PushY, Div, PushX, Div, End"},
      {"x*y-y/x", "PushX, PushY, Mul, PushY, PushX, Div, Sub, End"},
      {"arctangens(x)", "PushX, ArcTan, End"},
      {"5.*x", "Const 5, PushX, Mul, End"},
      {"1.5e-3*x", "Const 0.0015, PushX, Mul, End"},
      {"2E+3 ", "Const 2000, End"},
      {"1E-45*x", "Const 0, PushX, Mul, End"},
      {"1", "Const 1, End"},
      {"-1.7E38", "Const -1.7e+38, End"},
      {"sin(cos(tan(arctan(exp(ln(log(sqr(sqrt(frac(int(abs(x))))))))))))",
       "PushX, Abs, Int, Frac, Sqrt, Sqr, Log, Ln, Exp, ArcTan, Tan, Cos, Sin, "
       "End"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileFormula(row.formula);
    ASSERT_TRUE(result.ok()) << result.error->position;
    EXPECT_EQ(Disassemble(result.code), row.code);
  }
}

TEST(CompileFormulaTest, WritesTheExactBytes) {
  const CompileResult cos = CompileFormula("cos(x)*y");
  EXPECT_EQ(CodeBytes(cos), (std::vector<int>{0, 8, 1, 5, 20}));
  const CompileResult constant = CompileFormula("-2.5*X");
  EXPECT_EQ(CodeBytes(constant),
            (std::vector<int>{2, 130, 0, 0, 0, 0, 160, 0, 5, 20}));
}

TEST(CompileFormulaTest, ReportsTheFirstErrorWhereItIsNoticed) {
  using K = CompileErrorKind;
  struct Row {
    std::string formula;
    CompileErrorKind kind;
    int position;
  };
  const Row rows[] = {
      {"", K::OperandExpected, 1},
      {"x+", K::OperandExpected, 3},
      {"x*()", K::OperandExpected, 4},
      {"(x", K::CloseParenExpected, 3},
      {"sin(x", K::CloseParenExpected, 6},
      {"x)", K::UnbalancedParenthesis, 2},
      {"(x))", K::UnbalancedParenthesis, 4},
      {"x(", K::OperatorExpected, 2},
      {"x^2", K::OperatorExpected, 2},
      {"2x", K::OperatorExpected, 2},
      {"2(x)", K::OperatorExpected, 2},
      {"2 3", K::OperatorExpected, 3},
      {"1.2.3", K::OperatorExpected, 4},
      {"x%2", K::OperatorExpected, 2},
      {"x\ty", K::OperatorExpected, 2},
      {std::string("x\0y", 3), K::OperatorExpected,
       2},  // a NUL byte is no end of the text
      {"sin", K::OpenParenExpected, 4},
      {"sin  ", K::OpenParenExpected, 6},
      {"sin x", K::UnknownFunction, 6},  // the name is SINX
      {"x y", K::UnknownFunction, 4},
      {"foo(x)", K::UnknownFunction, 4},
      {"pi", K::UnknownFunction, 3},
      {"--x", K::UnknownFunction, 2},
      {"x*+y", K::UnknownFunction, 3},
      {".5", K::UnknownFunction, 1},
      {"sqrtx(x)", K::UnknownFunction, 6},
      {"1e", K::BadConstant, 1},
      {"1E+", K::BadConstant, 1},
      {"2ex*x", K::BadConstant, 1},
      {"x*1e5000", K::BadConstant, 3},
      {"1e-5000*x", K::BadConstant,
       1},  // the whole exponent belongs to the constant
      {"1E39*x", K::BadConstant,
       1},  // above the Real6 range: refused, never a fault
      {"x+-1.8e38", K::BadConstant, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileFormula(row.formula);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.error, (CompileError{row.kind, row.position}));
  }
}

TEST(CompileFormulaTest, RefusesCodeBeyondTheCapacity) {
  struct Row {
    const char* formula;
    std::size_t capacity;
    int position;  // 0: compiles
  };
  const Row rows[] = {
      {"x+y", 4, 0},   {"x+y", 3, 4},  // the end marker, one past the end
      {"x*y+1", 3, 5},                 // a constant: its first digit
      {"1", 8, 0},     {"1", 7, 1},    // a constant never takes the last byte
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.formula) + " in " +
                 std::to_string(row.capacity));
    const CompileResult result = CompileFormula(row.formula, row.capacity);
    if (row.position == 0) {
      EXPECT_TRUE(result.ok());
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.error,
              (CompileError{CompileErrorKind::CodeFieldFull, row.position}));
  }
}

TEST(CompileFormulaTest, RefusesNestingNoFormulaOfMaximalLengthReaches) {
  const std::string formula =
      std::string(300, '(') + "x" + std::string(300, ')');
  const CompileResult result = CompileFormula(formula);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error,
            (CompileError{CompileErrorKind::CodeFieldFull, 256}));
}

}  // namespace
}  // namespace formula
