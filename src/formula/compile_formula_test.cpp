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
    ASSERT_TRUE(result.ok()) << result.error->message;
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
  struct Row {
    std::string formula;
    int number;
    int position;
  };
  const Row rows[] = {
      {"", 5, 1},
      {"x+", 5, 3},
      {"x*()", 5, 4},
      {"(x", 4, 3},
      {"sin(x", 4, 6},
      {"x)", 7, 2},
      {"(x))", 7, 4},
      {"x(", 1, 2},
      {"x^2", 1, 2},
      {"2x", 1, 2},
      {"2(x)", 1, 2},
      {"2 3", 1, 3},
      {"1.2.3", 1, 4},
      {"x%2", 1, 2},
      {"x\ty", 1, 2},
      {std::string("x\0y", 3), 1, 2},  // a NUL byte is no end of the text
      {"sin", 2, 4},
      {"sin  ", 2, 6},
      {"sin x", 3, 6},  // the name is SINX
      {"x y", 3, 4},
      {"foo(x)", 3, 4},
      {"pi", 3, 3},
      {"--x", 3, 2},
      {"x*+y", 3, 3},
      {".5", 3, 1},
      {"sqrtx(x)", 3, 6},
      {"1e", 6, 1},
      {"1E+", 6, 1},
      {"2ex*x", 6, 1},
      {"x*1e5000", 6, 3},
      {"1e-5000*x", 6, 1},  // the whole exponent belongs to the constant
      {"1E39*x", 6, 1},     // above the Real6 range: refused, never a fault
      {"x+-1.8e38", 6, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileFormula(row.formula);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->number, row.number);
    EXPECT_EQ(result.error->position, row.position);
    EXPECT_EQ(result.error->message, CompileErrorMessage(row.number));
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
    EXPECT_EQ(result.error->number, 0);
    EXPECT_EQ(result.error->position, row.position);
  }
}

TEST(CompileFormulaTest, RefusesNestingNoFormulaOfMaximalLengthReaches) {
  const std::string formula =
      std::string(300, '(') + "x" + std::string(300, ')');
  const CompileResult result = CompileFormula(formula);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->number, 0);
  EXPECT_EQ(result.error->position, 256);
}

TEST(CompileFormulaTest, ErrorCarriesTheBoxLines) {
  const CompileResult result = CompileFormula("x+");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(
      result.error->report,
      (std::vector<std::string>{"x+ ", "  ^", "",
                                "Konstante, Variable oder Funktion erwartet"}));
}

}  // namespace
}  // namespace formula
