// EvaluateNamedFormulaDual: gradients against closed forms and central
// differences; values and faults exactly those of EvaluateNamedFormula.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"

namespace formula {
namespace {

// Two variables and t; a parameter; a definition r = x*y + t with its
// gradient (y, x, 1).
const SymbolTable& Symbols() {
  // The position of a name in its list is the index the code uses, so the arrays built in
  // EvaluateDual and EvaluatePlain must keep the order x, y, then a, then r.
  static const SymbolTable symbols = {
      .variables = {"x", "y"}, .parameters = {"a"}, .definitions = {"r"}};
  return symbols;
}

struct Point {
  double x = 0.7;
  double y = -0.4;
  double t = 0.3;
  double a = 1.75;
};

struct Dual {
  double value = 0.0;
  double d_dx = 0.0;
  double d_dy = 0.0;
  double d_dt = 0.0;
};

CodeField Compiled(const std::string& formula) {
  const CompileResult result = CompileNamedFormula(formula, Symbols());
  EXPECT_TRUE(result.ok()) << formula;
  return result.code;
}

// Runs the dual evaluator with the value and the gradient of r worked out here. The evaluator
// takes both as given, so a wrong row here would spoil the derivatives of the formulas that use r.
Dual EvaluateDual(const CodeField& code, const Point& p) {
  const double variables[] = {p.x, p.y};
  const double parameters[] = {p.a};
  const double definitions[] = {p.x * p.y + p.t};
  // One row per definition, with the derivatives by x, by y and last by t, so a row is one longer
  // than the number of variables.
  const double definition_gradients[] = {p.y, p.x, 1.0};
  double gradient[2];
  Dual dual;
  dual.value =
      EvaluateNamedFormulaDual(code, {p.t, variables, parameters, definitions},
                               {definition_gradients}, gradient, dual.d_dt);
  // The gradient holds the derivatives by the variables only; the one by t has come back through
  // the separate d_dt argument.
  dual.d_dx = gradient[0];
  dual.d_dy = gradient[1];
  return dual;
}

double EvaluatePlain(const CodeField& code, const Point& p) {
  const double variables[] = {p.x, p.y};
  const double parameters[] = {p.a};
  // r is worked out anew from the point given, so a shifted x, y or t also reaches a formula
  // through r. A fixed value here would make the central differences of log(r) come out as 0.
  const double definitions[] = {p.x * p.y + p.t};
  return EvaluateNamedFormula(code, {p.t, variables, parameters, definitions});
}

using Closed = std::function<double(double x, double y, double t)>;

TEST(EvaluateNamedFormulaDualTest, DerivativesMatchTheirClosedForms) {
  struct Row {
    const char* formula;
    Closed d_dx, d_dy, d_dt;
  };
  const auto zero = [](double, double, double) { return 0.0; };
  const double ln10 = std::numbers::ln10;
  // The branches taken depend on the default point: y = -0.4 is below x = 0.7, so min(x,y) follows
  // y and abs(y) has slope -1. The slope 1.75 of a*x is the default a.
  const Row rows[] = {
      {"x*y", [](double, double y, double) { return y; },
       [](double x, double, double) { return x; }, zero},
      {"x/y", [](double, double y, double) { return 1 / y; },
       [](double x, double y, double) { return -x / (y * y); }, zero},
      {"x^3-y", [](double x, double, double) { return 3 * x * x; },
       [](double, double, double) { return -1.0; }, zero},
      {"y^-2", zero, [](double, double y, double) { return -2 / (y * y * y); },
       zero},
      {"x^y", [](double x, double y, double) { return y * std::pow(x, y - 1); },
       [](double x, double y, double) { return std::pow(x, y) * std::log(x); },
       zero},
      {"2^t", zero, zero,
       [](double, double, double t) { return std::pow(2, t) * std::log(2); }},
      {"sinh(x)*cosh(y)",
       [](double x, double y, double) { return std::cosh(x) * std::cosh(y); },
       [](double x, double y, double) { return std::sinh(x) * std::sinh(y); },
       zero},
      {"tanh(x*t)",
       [](double x, double, double t) {
         // The evaluator gets the slope of tanh from its result r as 1 - r*r; the form with cosh
         // reaches the same number by another route. The factor t is the derivative of the inner
         // product x*t by x.
         return t / std::pow(std::cosh(x * t), 2);
       },
       zero,
       [](double x, double, double t) {
         return x / std::pow(std::cosh(x * t), 2);
       }},
      {"arcsin(x)+arccos(y)",
       [](double x, double, double) { return 1 / std::sqrt(1 - x * x); },
       [](double, double y, double) { return -1 / std::sqrt(1 - y * y); },
       zero},
      {"arctan(x-y)",
       [](double x, double y, double) { return 1 / (1 + (x - y) * (x - y)); },
       [](double x, double y, double) { return -1 / (1 + (x - y) * (x - y)); },
       zero},
      {"tan(y)", zero,
       [](double, double y, double) { return 1 / std::pow(std::cos(y), 2); },
       zero},
      {"exp(x*y)",
       [](double x, double y, double) { return y * std::exp(x * y); },
       [](double x, double y, double) { return x * std::exp(x * y); }, zero},
      {"ln(x)+log(x)",
       [ln10](double x, double, double) { return 1 / x + 1 / (x * ln10); },
       zero, zero},
      {"sqrt(x)-sqr(y)",
       [](double x, double, double) { return 0.5 / std::sqrt(x); },
       [](double, double y, double) { return -2 * y; }, zero},
      {"sin(t)*cos(x)",
       [](double x, double, double t) { return -std::sin(t) * std::sin(x); },
       zero,
       [](double x, double, double t) { return std::cos(t) * std::cos(x); }},
      {"abs(y)-x", [](double, double, double) { return -1.0; },
       [](double, double, double) { return -1.0; }, zero},
      {"sign(x)+frac(x)+int(y)", zero, zero, zero},
      {"min(x,y)", zero, [](double, double, double) { return 1.0; }, zero},
      {"max(x,y)", [](double, double, double) { return 1.0; }, zero, zero},
      {"min(x,x*2-x)", [](double, double, double) { return 1.0; }, zero,
       zero},  // a tie: the first argument's derivative
      {"-x+pi*y", [](double, double, double) { return -1.0; },
       [](double, double, double) { return std::numbers::pi; }, zero},
      {"a*x", [](double, double, double) { return 1.75; }, zero, zero},
      {"r*x", [](double x, double y, double t) { return 2 * x * y + t; },
       [](double x, double, double) { return x * x; },
       [](double x, double, double) { return x; }},
  };
  const Point p;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const Dual dual = EvaluateDual(Compiled(row.formula), p);
    const auto near = [](double actual, double expected) {
      // The 1 added to the size of the expected value leaves an absolute margin of 1e-14 where a
      // derivative is 0, since a purely relative margin would shrink to nothing there.
      EXPECT_NEAR(actual, expected, 1e-14 * (1 + std::fabs(expected)));
    };
    near(dual.d_dx, row.d_dx(p.x, p.y, p.t));
    near(dual.d_dy, row.d_dy(p.x, p.y, p.t));
    near(dual.d_dt, row.d_dt(p.x, p.y, p.t));
  }
}

// A formula that nests every function, against central differences.
TEST(EvaluateNamedFormulaDualTest, DerivativesMatchCentralDifferences) {
  // The differences need the formulas to be smooth around the point. Here max(x,y*t) compares 0.7
  // with -0.12 and min(x^y,t) about 1.15 with 0.3, so a small shift cannot change the operand
  // chosen.
  const char* const formulas[] = {
      "sinh(x*y)^2/cosh(t)+tanh(x-t)^-3",
      "arcsin(x*0.5)*arccos(y*t)+exp(-x^2)*ln(2+y)",
      "max(x,y*t)^2.5-min(x^y,t)",
      "sqrt(x^2+y^2)*arctan(y/x)+log(r)*a",
      "(1+x*t)^(y-1)",
  };
  const Point p;
  // A smaller step lowers the truncation error, which goes with h*h, but raises the rounding
  // error, which goes with 1/h.
  const double h = 1e-6;
  for (const char* formula : formulas) {
    SCOPED_TRACE(formula);
    const CodeField code = Compiled(formula);
    const Dual dual = EvaluateDual(code, p);
    // Moves one coordinate by h both ways and divides the change of the plain value by 2h, so the
    // reference does not rest on the derivative code.
    const auto difference = [&](auto shift) {
      Point plus = p, minus = p;
      shift(plus, h);
      shift(minus, -h);
      return (EvaluatePlain(code, plus) - EvaluatePlain(code, minus)) / (2 * h);
    };
    const auto near = [](double actual, double expected) {
      // The margin is far wider than for the closed forms because the difference is itself only an
      // approximation.
      EXPECT_NEAR(actual, expected, 1e-8 * (1 + std::fabs(expected)));
    };
    near(dual.d_dx, difference([](Point& q, double d) { q.x += d; }));
    near(dual.d_dy, difference([](Point& q, double d) { q.y += d; }));
    near(dual.d_dt, difference([](Point& q, double d) { q.t += d; }));
  }
}

TEST(EvaluateNamedFormulaDualTest, ValuesAndFaultsAreThePlainEvaluators) {
  const char* const formulas[] = {
      "x*y-t/3",
      "x^3+y^-2",
      "x^y",
      "sin(x)*cos(y)",
      "exp(x)/ln(t)",
      "sinh(x)-cosh(y)*tanh(t)",
      "sqrt(x)*y^2",
      "arcsin(y)",
      "min(x,y)*max(x,t)+sign(y)",
      "1/(x-0.7)",
      "log(y)",
      "r^2*a",
      "frac(x*7)+int(y*7)+abs(y)",
      "exp(1000*x)",
  };
  // The points are chosen to reach faults as well as values: x = 0.7 makes 1/(x-0.7) divide by 0,
  // t = 1 does the same through ln(t), and x = 3.25 overflows exp(1000*x). Fields left out of a
  // point would keep their defaults.
  const Point points[] = {
      {}, {0.7, 0.0, 1.0, 2.0}, {3.25, 0.5, 2.0, -1.0}, {-1.5, -2.0, 0.1, 0.0}};
  for (const char* formula : formulas) {
    const CodeField code = Compiled(formula);
    for (const Point& p : points) {
      SCOPED_TRACE(std::string(formula) + " at x = " + std::to_string(p.x));
      std::optional<real::Fault> plain_fault, dual_fault;
      // Both start at 0, so when both evaluators fault the values still compare equal and the
      // fault kinds decide.
      double plain = 0.0, dual = 0.0;
      try {
        plain = EvaluatePlain(code, p);
      } catch (const real::ArithmeticFault& fault) {
        plain_fault = fault.kind();
      }
      // A try block of its own lets the dual evaluation run even after the plain one has faulted.
      try {
        dual = EvaluateDual(code, p).value;
      } catch (const real::ArithmeticFault& fault) {
        dual_fault = fault.kind();
      }
      EXPECT_EQ(dual_fault, plain_fault);
      // Comparing bits also tells 0 from -0, which == would not.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(dual),
                std::bit_cast<std::uint64_t>(plain));
    }
  }
}

}  // namespace
}  // namespace formula
