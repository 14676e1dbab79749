/*
 * Checks the expansion of typed equations into a first-order system, then the name rule and the
 * method table it sits beside. Successful parses are compared list by list, failures by the
 * complete error value.
 */
#include "model/ode_equations.h"

#include <gtest/gtest.h>

#include "model/method.h"
#include "model/names.h"

namespace model {
namespace {

TEST(OdeEquationsTest, FirstOrderEquationsKeepTheirOrder) {
  OdeEquations equations;
  // An empty optional means success, hence the false assertion; the lists are compared only once
  // parsing has passed.
  ASSERT_FALSE(ParseOdeEquations(
      {"x' = 10*(y-x)", " y'=x*(28-z)-y ", "z' = x*y-8/3*z"}, equations));
  EXPECT_EQ(equations.variables, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(equations.formulas,
            (std::vector<std::string>{"10*(y-x)", "x*(28-z)-y", "x*y-8/3*z"}));
}

TEST(OdeEquationsTest, HigherOrderBecomesAChainOfFirstOrder) {
  OdeEquations equations;
  // Orders 2 and 3 give 2 + 3 = 5 variables. Each formula but the last of a chain is simply the
  // next variable's name.
  ASSERT_FALSE(
      ParseOdeEquations({"x'' = -sin(x) - 0.2*x'", "u''' = u"}, equations));
  EXPECT_EQ(equations.variables,
            (std::vector<std::string>{"x", "x'", "u", "u'", "u''"}));
  EXPECT_EQ(
      equations.formulas,
      (std::vector<std::string>{"x'", "-sin(x) - 0.2*x'", "u'", "u''", "u"}));
}

TEST(OdeEquationsTest, RefusesBadEquations) {
  // In the DefinedTwice rows the reported name is the first clashing one, spelled as in the later
  // equation: X, not x. In the last row orders 6 and 4 fill the 10 places, so c is one too many.
  const struct {
    std::vector<std::string> typed;
    OdeEquationError error;
  } rows[] = {
      {{"x' 1"}, {OdeEquationErrorKind::NoEquals, "x' 1", ""}},
      {{"x = 1"}, {OdeEquationErrorKind::BadLeftSide, "x = 1", ""}},
      {{"1x' = 1"}, {OdeEquationErrorKind::BadLeftSide, "1x' = 1", ""}},
      {{"x'y' = 1"}, {OdeEquationErrorKind::BadLeftSide, "x'y' = 1", ""}},
      {{"x' ="}, {OdeEquationErrorKind::EmptyFormula, "x' =", ""}},
      {{"x' = y", "X'' = 1"},
       {OdeEquationErrorKind::DefinedTwice, "X'' = 1", "X"}},
      {{"x'' = 1", "x'' = 2"},
       {OdeEquationErrorKind::DefinedTwice, "x'' = 2", "x"}},
      {{"a'''''' = 1", "b'''' = 1", "c' = 1"},
       {OdeEquationErrorKind::TooMany, "c' = 1", ""}},
  };
  for (const auto& row : rows) {
    // The offending equation is the last one in each row, so it identifies the row.
    SCOPED_TRACE(row.typed.back());
    OdeEquations equations;
    EXPECT_EQ(ParseOdeEquations(row.typed, equations), row.error);
    // Rows whose earlier equations were sound show that a partial result does not reach the
    // caller.
    EXPECT_TRUE(equations.variables.empty());
  }
}

TEST(NamesTest, OneRuleForVariablesAndParameters) {
  for (const char* good :
       {"x", "k1", "V1", "x_0", "x'", "x''", "abcdefghijklmnop"}) {
    EXPECT_TRUE(IsVariableName(good)) << good;
  }
  // The 17-letter name here and the 16-letter one above bracket the length limit.
  for (const char* bad :
       {"", "1x", "_x", "x-y", "x y", "'", "abcdefghijklmnopq"}) {
    EXPECT_FALSE(IsVariableName(bad)) << bad;
  }
  EXPECT_FALSE(IsVariableName("x'", false));
}

TEST(MethodTest, NamesReadBack) {
  for (Method method :
       {Method::Dopri5, Method::Dop853, Method::England, Method::Rodas}) {
    EXPECT_EQ(MethodNamed(MethodName(method)), method);
  }
  EXPECT_EQ(MethodNamed("DOPRI5"), Method::Dopri5);
  EXPECT_FALSE(MethodNamed("rk45"));
}

}  // namespace
}  // namespace model
