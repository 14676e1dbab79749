#include "formula/system_equations.h"

#include <gtest/gtest.h>

#include "real/real6.h"

namespace formula {
namespace {

using Kind = SystemEquationErrorKind;

std::vector<std::string> Formulas(std::size_t n) {
  return std::vector<std::string>(n, "1");
}

TEST(SystemEquationsTest, GoodSystemsPass) {
  const std::vector<std::vector<std::string>> rows = {
      {"x", "y"},
      {"x"},
      {"S", "I", "R"},
      {"x", "y", "px", "py"},
      {"a", "b", "c", "d", "f", "g", "h", "u", "v", "w"}};
  for (const auto& variables : rows) {
    SCOPED_TRACE(variables.front());
    EXPECT_EQ(CheckSystemEquations(variables, Formulas(variables.size()), {}),
              std::nullopt);
  }
}

TEST(SystemEquationsTest, EachFaultIsNamedWithItsEquation) {
  const model::Parameters beta = {{"beta", real::StoreReal6(0.5L)}};
  const struct {
    std::vector<std::string> variables;
    std::vector<std::string> formulas;
    SystemEquationError error;
  } rows[] = {
      {{}, {}, {Kind::NoEquation, 0, ""}},
      {{"x", "y", "z", "u", "v", "w", "p", "q", "r", "s", "k"},
       Formulas(11),
       {Kind::TooMany, 10, "k"}},
      {{"x", "2y"}, Formulas(2), {Kind::BadName, 1, "2y"}},
      {{"x", ""}, Formulas(2), {Kind::BadName, 1, ""}},
      {{"x'", "y"}, Formulas(2), {Kind::BadName, 0, "x'"}},
      {{"x", "t"}, Formulas(2), {Kind::ReservedName, 1, "t"}},
      {{"SIN", "y"}, Formulas(2), {Kind::ReservedName, 0, "SIN"}},
      {{"x", "y", "X"}, Formulas(3), {Kind::DuplicateName, 2, "X"}},
      {{"S", "Beta"}, Formulas(2), {Kind::ParameterName, 1, "Beta"}},
      {{"x", "y", "z"}, {"y", "  ", "1"}, {Kind::EmptyFormula, 1, "y"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.variables));
    EXPECT_EQ(CheckSystemEquations(row.variables, row.formulas, beta),
              row.error);
  }
}

}  // namespace
}  // namespace formula
