// EvaluateNamedFormula: values in binary64 against known results, powers
// bit for bit against the products they stand for, and the faults.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"

namespace formula {
namespace {

const SymbolTable& Symbols() {
  // The lists fix the indexes, and the vectors in Point follow the same order. The name e is a
  // parameter of this table.
  static const SymbolTable symbols = {
      .variables = {"x", "y", "z", "x'"},
      .parameters = {"a", "sigma", "e"},
      .definitions = {"r"},
  };
  return symbols;
}

CodeField Compiled(const std::string& formula) {
  const CompileResult result = CompileNamedFormula(formula, Symbols());
  EXPECT_TRUE(result.ok()) << formula << ": error at "
                           << result.error->position;
  return result.code;
}

// The values the tests evaluate at, unless they say otherwise.
struct Point {
  double t = 0.5;
  // In order x, y, z and x'. These are exact binary fractions, so rows such as x*y-z = -0.75 - 2 =
  // -2.75 carry no rounding error.
  std::vector<double> variables = {1.5, -0.5, 2.0, 0.25};
  std::vector<double> parameters = {2.0, 10.0, std::numbers::e};
  std::vector<double> definitions = {0.75};

  // The tests call this again after changing the point, so that an evaluation gets the current
  // values.
  NamedValues Values() const { return {t, variables, parameters, definitions}; }
};

double Evaluate(const std::string& formula, const Point& point = {}) {
  return EvaluateNamedFormula(Compiled(formula), point.Values());
}

std::optional<real::Fault> FaultOf(const std::string& formula,
                                   const Point& point = {}) {
  // Compiled before the try block, so only faults of the evaluation itself are reported.
  const CodeField code = Compiled(formula);
  try {
    EvaluateNamedFormula(code, point.Values());
  } catch (const real::ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

TEST(EvaluateNamedFormulaTest, GivesTheKnownValues) {
  using std::numbers::pi;
  struct Row {
    const char* formula;
    double expected;
  };
  // Several rows fix how a formula is read: 2^3^2 groups from the right as 2^9 = 512, and -2^2 is
  // -(2^2) = -4. The sign row gives its three cases different weights, -1 + 0*5 + 1*10 = 9, so
  // that a wrong sign shows in the sum.
  const Row rows[] = {
      {"0.1+0.2", 0.30000000000000004},  // binary64, nearest constants
      {"x*y-z", -2.75},
      {"X'*4", 1.0},
      {"sigma*(y-x)", -20.0},
      {"a^3+e*0", 8.0},
      {"r*t", 0.375},
      {"pi", pi},
      {"2^3^2", 512.0},
      {"-2^2", -4.0},
      {"(-2)^3", -8.0},
      {"-x^2", -2.25},
      {"2^-2", 0.25},
      {"x^0", 1.0},
      {"0^0", 1.0},
      {"0^2.5", 0.0},
      {"4^0.5", 2.0},
      {"27^(1/3)", 3.0},
      {"1e-400", 0.0},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"sinh(ln(2))", 0.75},
      {"cosh(ln(2))", 1.25},
      {"tanh(ln(2))", 0.6},
      {"arcsin(0.5)", pi / 6},
      {"arccos(0.5)", pi / 3},
      {"arcsin(1)", pi / 2},
      {"arctan(1)", pi / 4},
      {"sign(-3)+sign(0)*5+sign(0.1)*10", 9.0},
      {"min(x,y)", -0.5},
      {"max(x,y)", 1.5},
      {"min(2,2)", 2.0},
      {"log(1000)", 3.0},
      {"ln(exp(2))", 2.0},
      {"exp(ln(2)*10)", 1024.0},
      {"sqr(3)+sqrt(16)", 13.0},
      {"frac(-2.5)", -0.5},
      {"int(-2.5)", -2.0},
      {"abs(-3)", 3.0},
      {"tan(pi/4)", 1.0},
      {"sin(pi/6)*2", 1.0},
      {"cos(pi/3)*2", 1.0},
      {"exp(-1000)", 0.0},
      {"1e-200*1e-200", 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    // The margin is relative, so a row that expects 0 must match exactly. For an expected 1 it
    // admits 1 + 2.2e-16, the next double, but not the one after.
    EXPECT_NEAR(Evaluate(row.formula), row.expected,
                std::fabs(row.expected) * 4e-16);
  }
  // int of a small negative number is 0, not -0.
  EXPECT_FALSE(std::signbit(Evaluate("int(-0.5)")));
}

// Rounding depends on how a product is grouped, so x^7 must multiply in the same order as the
// written chain. Likewise x^-2 must be one division by x*x, not the square of 1/x.
TEST(EvaluateNamedFormulaTest, IntegerPowersAreTheProductsTheyStandFor) {
  const CodeField cube = Compiled("x^3");
  const CodeField product = Compiled("x*x*x");
  const CodeField inverse_square = Compiled("x^-2");
  const CodeField reciprocal = Compiled("1/(x*x)");
  const CodeField seventh = Compiled("x^7");
  const CodeField seven = Compiled("x*x*x*x*x*x*x");
  const CodeField negative_square = Compiled("-x^2");
  const CodeField negated = Compiled("-(x*x)");
  // The fixed seed repeats the same arguments on each run, so a failure can be reproduced.
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  Point point;
  for (int i = 0; i < 10000; ++i) {
    // The size of x is at most 2^40, so x^7 is at most 2^280 and cannot overflow a double.
    const double x = std::ldexp(mantissa(random), exponent(random));
    SCOPED_TRACE(x);
    point.variables[0] = x;
    const NamedValues values = point.Values();
    const auto bits = [&values](const CodeField& code) {
      return std::bit_cast<std::uint64_t>(EvaluateNamedFormula(code, values));
    };
    // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(bits(cube), bits(product));
    ASSERT_EQ(bits(inverse_square), bits(reciprocal));
    ASSERT_EQ(bits(seventh), bits(seven));
    ASSERT_EQ(bits(negative_square), bits(negated));
  }
}

TEST(EvaluateNamedFormulaTest, RealPowersAreTheExponentialOfTheLogarithm) {
  Point point;
  // The bases are all positive, since a negative one has no real value for a power such as 0.5.
  for (double x : {0.001, 0.3, 1.5, 2.0, 7.25, 1e10}) {
    SCOPED_TRACE(x);
    point.variables[0] = x;
    EXPECT_NEAR(Evaluate("x^0.5", point), std::sqrt(x), std::sqrt(x) * 2.3e-16);
    // The margin is twice that of the square root because the expected value is itself the result
    // of several rounded operations.
    EXPECT_NEAR(Evaluate("x^-1.5", point), 1 / (x * std::sqrt(x)),
                4.5e-16 / (x * std::sqrt(x)));
    // The exponent is a variable, so that it equals 2 is known only when the code runs.
    EXPECT_NEAR(Evaluate("x^z", point), x * x, x * x * 2.3e-16);  // z = 2
  }
}

TEST(EvaluateNamedFormulaTest, RaisesTheFaultsOfItsDomains) {
  using real::Fault;
  struct Row {
    const char* formula;
    Fault fault;
  };
  // A zero base with a negative exponent faults by the kind of exponent: 0^-1 is DivisionByZero,
  // while 0^-0.5 is InvalidOperation. In the row that joins two powers of 0 the first term is a
  // valid 0, so the fault comes from the second. The base of (-8)^(1/3) is negative and 1/3 is not
  // exact in binary, so no cube root is taken.
  const Row rows[] = {
      {"1/(x-x)", Fault::DivisionByZero},
      {"(x-x)/(x-x)", Fault::InvalidOperation},
      {"0^-1", Fault::DivisionByZero},
      {"(x-x)^-2", Fault::DivisionByZero},
      {"1e-200^-2", Fault::DivisionByZero},  // 1/(x*x) with x*x = 0
      {"sqrt(y)", Fault::InvalidOperation},
      {"ln(0)", Fault::InvalidOperation},
      {"log(y)", Fault::InvalidOperation},
      {"arcsin(1.0000000000000002)", Fault::InvalidOperation},
      {"arccos(-2)", Fault::InvalidOperation},
      {"y^0.5", Fault::InvalidOperation},
      {"(-8)^(1/3)", Fault::InvalidOperation},
      {"0^0.0000001*0+0^-0.5", Fault::InvalidOperation},
      {"y^x", Fault::InvalidOperation},
      {"exp(710)", Fault::Overflow},
      {"sinh(711)", Fault::Overflow},
      {"cosh(-711)", Fault::Overflow},
      {"sqr(1e200)", Fault::Overflow},
      {"1e200*1e200", Fault::Overflow},
      {"1e300/1e-300", Fault::Overflow},
      {"1.7e308+1.7e308", Fault::Overflow},
      {"-1.7e308-1.7e308", Fault::Overflow},
      {"10^400", Fault::Overflow},
      {"2^1024.5", Fault::Overflow},
      {"1e200^-2", Fault::Overflow},  // 1/(x*x) with x*x beyond the range
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    EXPECT_EQ(FaultOf(row.formula), row.fault);
  }
  // These sit just on the permitted side: the end of the arcsin domain, exp(709) at about 8.2e307,
  // a zero base with a tiny but positive exponent, and a negative exponent on a positive base.
  for (const char* formula : {"arcsin(-1)", "exp(709)", "0^1e-300", "x^y"}) {
    SCOPED_TRACE(formula);
    EXPECT_EQ(FaultOf(formula), std::nullopt);
  }
}

TEST(EvaluateNamedFormulaTest, ReadsParametersAndDefinitionsWhenItRuns) {
  const CodeField code = Compiled("a*x + r");
  Point point;
  // 2 * 1.5 + 0.75 = 3.75. The same code then gives -1.5 + 0.75 = -0.75 and -1.5 + 10 = 8.5, so it
  // must look the values up on each run.
  EXPECT_EQ(EvaluateNamedFormula(code, point.Values()), 3.75);
  point.parameters[0] = -1.0;
  EXPECT_EQ(EvaluateNamedFormula(code, point.Values()), -0.75);
  point.definitions[0] = 10.0;
  EXPECT_EQ(EvaluateNamedFormula(code, point.Values()), 8.5);
  point.t = 99.0;
  // The formula does not name t, and the value of r is handed in rather than worked out, so a new
  // t changes nothing.
  EXPECT_EQ(EvaluateNamedFormula(code, point.Values()), 8.5);
}

// The Lorenz system's right-hand side against the same arithmetic by hand.
TEST(EvaluateNamedFormulaTest, LorenzRightHandSideAsWrittenByHand) {
  const SymbolTable symbols = {.variables = {"x", "y", "z"},
                               .parameters = {"sigma", "rho", "beta"},
                               .definitions = {}};
  const char* const formulas[] = {"sigma*(y-x)", "x*(rho-z)-y", "x*y-beta*z"};
  const double parameters[] = {10.0, 28.0, 8.0 / 3.0};
  const double state[] = {-7.25, 3.5, 30.125};
  const double x = state[0], y = state[1], z = state[2];
  // The same operations in the same order as the formulas, which is why exact equality can be
  // asked for. The first is 10 * (3.5 + 7.25) = 107.5 and the second -7.25 * -2.125 - 3.5 =
  // 11.90625.
  const double expected[] = {10.0 * (y - x), x * (28.0 - z) - y,
                             x * y - parameters[2] * z};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(formulas[i]);
    const CompileResult compiled = CompileNamedFormula(formulas[i], symbols);
    ASSERT_TRUE(compiled.ok());
    // The definitions may be empty because none of the three formulas refers to one.
    EXPECT_EQ(EvaluateNamedFormula(compiled.code, {0.0, state, parameters, {}}),
              expected[i]);
  }
}

}  // namespace
}  // namespace formula
