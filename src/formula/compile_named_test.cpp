// The named grammar: source to code, source to error, and the single
// equation's grammar beside it unchanged.

#include <string>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/disassemble.h"
#include "formula/named_formula.h"

namespace formula {
namespace {

using K = CompileErrorKind;

const SymbolTable& Symbols() {
  static const SymbolTable symbols = {
      .variables = {"x", "y", "z", "x'", "x''", "v_2"},
      .parameters = {"a", "sigma", "e"},
      .definitions = {"r", "Energy1"},
  };
  return symbols;
}

TEST(CompileNamedFormulaTest, WritesPostfixCode) {
  struct Row {
    const char* formula;
    const char* code;
  };
  const Row rows[] = {
      {"x", "PushVariable 0, End"},
      {"X*y - Z",
       "PushVariable 0, PushVariable 1, Mul, PushVariable 2, Sub, "
       "End"},
      {"x'+x''*V_2",
       "PushVariable 3, PushVariable 4, PushVariable 5, Mul, "
       "Add, End"},
      {"sigma*(y-x)",
       "PushParameter 1, PushVariable 1, PushVariable 0, Sub, "
       "Mul, End"},
      {"e*t", "PushParameter 2, PushT, Mul, End"},
      {"r+ENERGY1", "PushDefinition 0, PushDefinition 1, Add, End"},
      {"pi", "ConstDouble 3.141592653589793, End"},
      {"0.1", "ConstDouble 0.1, End"},
      {"2.5E-3", "ConstDouble 0.0025, End"},
      {"1e39*x", "ConstDouble 1e+39, PushVariable 0, Mul, End"},
      {"1e-400", "ConstDouble 0, End"},
      {"-2*x", "ConstDouble -2, PushVariable 0, Mul, End"},
      {"x - -1", "PushVariable 0, ConstDouble -1, Sub, End"},
      {"-x", "PushVariable 0, Neg, End"},
      // Powers: tighter than "*" and the minus, grouped to the right.
      {"x^3", "PushVariable 0, PowInt 3, End"},
      {"x ^ 3.0", "PushVariable 0, PowInt 3, End"},
      {"x^-2", "PushVariable 0, PowInt -2, End"},
      {"x^(4)", "PushVariable 0, PowInt 4, End"},
      {"x^0", "PushVariable 0, PowInt 0, End"},
      {"-x^2", "PushVariable 0, PowInt 2, Neg, End"},
      {"-2^2", "ConstDouble 2, PowInt 2, Neg, End"},
      {"2*x^2", "ConstDouble 2, PushVariable 0, PowInt 2, Mul, End"},
      {"x^2*y", "PushVariable 0, PowInt 2, PushVariable 1, Mul, End"},
      {"2^3^2", "ConstDouble 2, ConstDouble 3, PowInt 2, Pow, End"},
      {"x^0.5", "PushVariable 0, ConstDouble 0.5, Pow, End"},
      {"x^y", "PushVariable 0, PushVariable 1, Pow, End"},
      {"x^-y", "PushVariable 0, PushVariable 1, Neg, Pow, End"},
      {"x^40000", "PushVariable 0, ConstDouble 40000, Pow, End"},
      {"sin(x)^2", "PushVariable 0, Sin, PowInt 2, End"},
      {"(x+1)^2", "PushVariable 0, ConstDouble 1, Add, PowInt 2, End"},
      // Functions.
      {"sinh(x)+cosh(y)-tanh(z)",
       "PushVariable 0, Sinh, PushVariable 1, Cosh, Add, PushVariable 2, "
       "Tanh, Sub, End"},
      {"arcsin(x)*arccos(y)/sign(z)",
       "PushVariable 0, ArcSin, PushVariable 1, ArcCos, Mul, PushVariable 2, "
       "Sign, Div, End"},
      {"min(x, y)", "PushVariable 0, PushVariable 1, Min, End"},
      {"MAX(x*2, -y)",
       "PushVariable 0, ConstDouble 2, Mul, PushVariable 1, Neg, Max, End"},
      {"max(min(x,y),z)",
       "PushVariable 0, PushVariable 1, Min, PushVariable 2, Max, End"},
      {"sin(cos(tan(arctan(exp(ln(log(sqr(sqrt(frac(int(abs(x))))))))))))",
       "PushVariable 0, Abs, Int, Frac, Sqrt, Sqr, Log, Ln, Exp, ArcTan, Tan, "
       "Cos, Sin, End"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileNamedFormula(row.formula, Symbols());
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.error->kind) << " at "
                             << result.error->position;
    EXPECT_EQ(DisassembleNamed(result.code), row.code);
  }
}

TEST(CompileNamedFormulaTest, ReportsTheFirstErrorWhereItIsNoticed) {
  struct Row {
    std::string formula;
    CompileErrorKind kind;
    int position;
  };
  const Row rows[] = {
      {"", K::OperandExpected, 1},
      {"x+", K::OperandExpected, 3},
      {"x^", K::OperandExpected, 3},
      {"x^^2", K::OperandExpected, 3},
      {"tanh()", K::OperandExpected, 6},
      {"--x", K::OperandExpected, 2},
      {"x*+y", K::OperandExpected, 3},
      {".5", K::OperandExpected, 1},
      {"_x", K::OperandExpected, 1},
      {"min(x)", K::CommaExpected, 6},
      {"max(x;y)", K::OperatorExpected, 6},
      {"min(x,)", K::OperandExpected, 7},
      {"min(x,y,z)", K::CloseParenExpected, 8},
      {"(x,y)", K::CloseParenExpected, 3},
      {"sin(x,y)", K::CloseParenExpected, 6},
      {"x,y", K::OperatorExpected, 2},
      {"sin x", K::OpenParenExpected, 5},
      {"max", K::OpenParenExpected, 4},
      {"foo(x)", K::UnknownFunction, 4},
      {"w", K::UnknownFunction, 2},
      {"t'", K::UnknownFunction, 3},
      {"x'''", K::UnknownFunction, 5},
      {"abcdefghijklmnop", K::UnknownFunction, 17},
      {"abcdefghijklmnopq", K::NameTooLong, 17},
      {"x+v_2345678901234567", K::NameTooLong, 19},
      {"x y", K::OperatorExpected, 3},
      {"x'y", K::OperatorExpected, 3},
      {"x(2)", K::OperatorExpected, 2},
      {"pi(2)", K::OperatorExpected, 3},
      {"2x", K::OperatorExpected, 2},
      {"x)", K::UnbalancedParenthesis, 2},
      {"(x", K::CloseParenExpected, 3},
      {"1e", K::BadConstant, 1},
      {"x*1e400", K::BadConstant, 3},
      {"1e-5000*x", K::BadConstant, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileNamedFormula(row.formula, Symbols());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.error, (CompileError{row.kind, row.position}));
  }
}

TEST(CompileNamedFormulaTest, LooksNamesUpVariablesFirstThenTPiFunctions) {
  // A symbol hides t, pi and a function of its name; "e" is only a name.
  const SymbolTable symbols = {.variables = {"T"},
                               .parameters = {"Pi", "x"},
                               .definitions = {"sin", "X"}};
  struct Row {
    const char* formula;
    const char* code;
  };
  const Row rows[] = {
      {"t", "PushVariable 0, End"},
      {"PI", "PushParameter 0, End"},
      {"x", "PushParameter 1, End"},
      {"SIN", "PushDefinition 0, End"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileNamedFormula(row.formula, symbols);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(DisassembleNamed(result.code), row.code);
  }
  const CompileResult e = CompileNamedFormula("e", SymbolTable{});
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(*e.error, (CompileError{K::UnknownFunction, 2}));
}

TEST(CompileNamedFormulaTest, MarksTheParametersItUses) {
  SymbolTable symbols;
  for (int i = 0; i < 70; ++i) {
    symbols.parameters.push_back("p" + std::to_string(i));
  }
  const CompileResult result =
      CompileNamedFormula("p0*p2+p63-p64*p69", symbols);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.used_parameters, (std::uint64_t{1} << 63) | 0b101u);
  EXPECT_EQ(DisassembleNamed(result.code),
            "PushParameter 0, PushParameter 2, Mul, PushParameter 63, Add, "
            "PushParameter 64, PushParameter 69, Mul, Sub, End");
}

TEST(CompileNamedFormulaTest, RefusesCodeBeyondTheCapacity) {
  struct Row {
    const char* formula;
    std::size_t capacity;
    int position;  // 0: compiles
  };
  const Row rows[] = {
      {"x+y", 6, 0}, {"x+y", 5, 4},  // the end marker, one past the end
      {"x+y", 4, 4},                 // y's index, noticed behind the name
      {"1", 10, 0},  {"1", 9, 1},    // a number never takes the last byte
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.formula) + " in " +
                 std::to_string(row.capacity));
    const CompileResult result =
        CompileNamedFormula(row.formula, Symbols(), row.capacity);
    if (row.position == 0) {
      EXPECT_TRUE(result.ok());
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.error, (CompileError{K::CodeFieldFull, row.position}));
  }
  // Pending values beyond the evaluation stack: x^x^x... pushes them all
  // before the first power.
  std::string tower = "x";
  for (int i = 0; i < 300; ++i) {
    tower += "^x";
  }
  const CompileResult result = CompileNamedFormula(tower, Symbols());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->kind, K::CodeFieldFull);
}

TEST(CompileNamedFormulaTest, TellsNamesOfTheGrammarAndReservedOnes) {
  for (const char* name : {"x", "X'", "x''", "v_2", "a1_b2", "Energy"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsNamedFormulaName(name));
  }
  for (const char* name :
       {"", "2x", "_x", "x y", "x'y", "'", "x-1", "abcdefghijklmnopq"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsNamedFormulaName(name));
  }
  for (const char* name : {"t", "PI", "sin", "Max", "arccos", "sign"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsReservedName(name));
  }
  for (const char* name : {"e", "x", "sinus", "tt", "pi2"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsReservedName(name));
  }
}

// The single equation's grammar knows none of this.
TEST(CompileNamedFormulaTest, LeavesTheSingleEquationsGrammarAsItWas) {
  struct Row {
    const char* formula;
    CompileErrorKind kind;
    int position;
  };
  const Row rows[] = {
      {"x^2", K::OperatorExpected, 2},    {"t", K::UnknownFunction, 2},
      {"pi", K::UnknownFunction, 3},      {"min(x,y)", K::UnknownFunction, 4},
      {"sinh(x)", K::UnknownFunction, 5}, {"x,y", K::OperatorExpected, 2},
      {"x1", K::OperatorExpected, 2},     {"sin x", K::UnknownFunction, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult result = CompileFormula(row.formula);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.error, (CompileError{row.kind, row.position}));
  }
  const CompileResult system = CompileFormula("x^2", {}, FormulaVariables::TXY);
  ASSERT_FALSE(system.ok());
  EXPECT_EQ(*system.error, (CompileError{K::OperatorExpected, 2}));
}

}  // namespace
}  // namespace formula
