/*
 * Checks how a text list of name=value entries becomes Parameters and how CompileFormula uses
 * them. The compile tests compare disassembled code, so a parameter has to give the same
 * instructions as the typed number. The list tests go through ParseParameterList, which returns a
 * variant: either the Parameters or one ParameterError with the kind, the text of the entry and
 * its position counted from 1. Values and Code are shortcuts for input that must succeed, while
 * the error tables call the parser directly.
 */
#include "formula/parameters.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/disassemble.h"
#include "real/real6.h"

namespace formula {
namespace {

// For valid lists only: EXPECT_TRUE records a failure but goes on, and std::get then throws
// std::bad_variant_access.
Parameters Values(std::string_view list) {
  auto parsed = ParseParameterList(list);
  EXPECT_TRUE(std::holds_alternative<Parameters>(parsed)) << list;
  return std::get<Parameters>(parsed);
}

std::string Code(const CompileResult& result) {
  EXPECT_TRUE(result.ok());
  return Disassemble(result.code);
}

// A parameter compiles to exactly the constant its value would be when
// typed: the formula keeps the code (and so every result) of the numbers.
TEST(ParameterCompileTest, AParameterIsTheConstantOfItsValue) {
  struct Row {
    const char* formula;
    const char* parameters;
    const char* typed;
    // Bit i stands for entry i of the list, counted from 0. In "a=3, mu=2" the formula uses only
    // mu, so the mask is 0b10.
    unsigned used;
  } rows[] = {
      {"k*y", "k=0.5", "0.5*y", 0b1},
      {"K*Y", "k=0.5", "0.5*y", 0b1},
      {"-k*y", "k=0.5", "-(0.5)*y", 0b1},
      {"mu*(1-x*x)*y-x", "a=3, mu=2", "2*(1-x*x)*y-x", 0b10},
      {"a*y-b*x", "a=1E-7; b=-2.5", "1E-7*y-(-2.5)*x", 0b11},
      {"cos(x)*y", "k=4", "cos(x)*y", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompileResult with =
        CompileFormula(row.formula, Values(row.parameters));
    // A negative value acts as one operand, so the typed form needs brackets: with b=-2.5, a*y-b*x
    // matches 1E-7*y-(-2.5)*x.
    EXPECT_EQ(Code(with), Code(CompileFormula(row.typed)));
    EXPECT_EQ(with.used_parameters, row.used);
  }
}

// Without a value a name stays what it always was: an unknown function at
// the same place; t is no variable of a single equation.
TEST(ParameterCompileTest, ANameWithoutAValueIsStillAnUnknownFunction) {
  for (const char* formula : {"k*y", "x+k", "t*y"}) {
    SCOPED_TRACE(formula);
    const CompileResult plain = CompileFormula(formula);
    // The unrelated a=1 makes the list non-empty; the whole error, not just its kind, must stay
    // equal to the one without parameters.
    const CompileResult other = CompileFormula(formula, Values("a=1"));
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error->kind, CompileErrorKind::UnknownFunction);
    EXPECT_EQ(other.error, plain.error);
  }
  // With a value, k is an operand like a number, so the bracket after it stands where an operator
  // is due.
  const CompileResult call = CompileFormula("k(x)", Values("k=2"));
  ASSERT_FALSE(call.ok());
  EXPECT_EQ(call.error->kind, CompileErrorKind::OperatorExpected);
}

TEST(ParameterListTest, ReadsNamesAndValues) {
  // Mixes both separators, comma and semicolon, with blanks around names and equals signs.
  const Parameters parameters = Values(" k = 0.5 ,Mu=-2;a=1e3");
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0].name, "k");
  // 0.5, -2 and 1000 are exact in binary, so comparing with == is sound after the way through
  // Real6.
  EXPECT_EQ(real::LoadReal6(parameters[0].value), 0.5L);
  EXPECT_EQ(parameters[1].name, "Mu");
  EXPECT_EQ(real::LoadReal6(parameters[1].value), -2.0L);
  EXPECT_EQ(real::LoadReal6(parameters[2].value), 1000.0L);
  EXPECT_TRUE(Values("   ").empty());
  // The lookup ignores case but wants the whole name: MU finds Mu at index 1, m finds nothing.
  EXPECT_EQ(FindParameter(parameters, "MU"), 1);
  EXPECT_EQ(FindParameter(parameters, "m"), std::nullopt);
}

TEST(ParameterListTest, NamesTheEntryThatIsWrong) {
  using Kind = ParameterErrorKind;
  // A decimal comma splits an entry: "k=1,5" is k=1 and a second entry "5" without an equals sign.
  // Reserved and duplicate names are found whatever their case, as T, Sin and K after k show.
  struct Row {
    const char* list;
    ParameterError error;
  } rows[] = {
      {"k", {Kind::MissingValue, "k", 1}},
      {"k=1, =2", {Kind::MissingValue, "=2", 2}},
      {"k=1,,a=2", {Kind::MissingValue, "", 2}},
      {"k2=1", {Kind::BadName, "k2=1", 1}},
      {"damping=1", {Kind::BadName, "damping=1", 1}},
      {"k k=1", {Kind::BadName, "k k=1", 1}},
      {"\x84=1", {Kind::BadName, "\x84=1", 1}},
      {"x=1", {Kind::ReservedName, "x=1", 1}},
      {"a=1; T=2", {Kind::ReservedName, "T=2", 2}},
      {"Sin=1", {Kind::ReservedName, "Sin=1", 1}},
      {"arctan=1", {Kind::ReservedName, "arctan=1", 1}},
      {"k=1, K=2", {Kind::DuplicateName, "K=2", 2}},
      {"k=abc", {Kind::BadValue, "k=abc", 1}},
      {"k=", {Kind::BadValue, "k=", 1}},
      {"k=1,5", {Kind::MissingValue, "5", 2}},
      {"k=1e99", {Kind::BadValue, "k=1e99", 1}},
      {"k1=1", {Kind::BadName, "k1=1", 1}},
      {"abcdefg=1", {Kind::BadName, "abcdefg=1", 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    const auto parsed = ParseParameterList(row.list);
    // Must be an ASSERT, since the std::get below throws when the list was accepted.
    ASSERT_TRUE(std::holds_alternative<ParameterError>(parsed));
    EXPECT_EQ(std::get<ParameterError>(parsed), row.error);
  }
}

// The 33rd of a list is one too many.
TEST(ParameterListTest, HoldsAtMostTheMostParameters) {
  // Two middle letters times 17 last letters give 34 names, kaa to kaq and kba to kbq. The first
  // 17 have the middle a, so entry 33 is the 16th with b, kbp. The list goes one further to show
  // that the first entry over the limit is reported, not the last.
  std::string list;
  for (char a = 'a'; a <= 'b'; ++a) {
    for (char b = 'a'; b <= 'q'; ++b) {
      list += std::string(list.empty() ? "" : ",") + "k" + a + b + "=1";
    }
  }
  const auto parsed = ParseParameterList(list);
  ASSERT_TRUE(std::holds_alternative<ParameterError>(parsed));
  EXPECT_EQ(std::get<ParameterError>(parsed),
            (ParameterError{ParameterErrorKind::TooMany, "kbp=1", 33}));
}

TEST(ParameterListTest, ASystemsNamesAreThoseOfItsVariables) {
  using Kind = ParameterErrorKind;
  // Digits, underscores and longer names are allowed here: k1 is a BadName under the default rule.
  const auto ok = ParseParameterList("k1=1, g_Ca=2, Vthreshold_2=3, e=4",
                                     ParameterNames::System);
  ASSERT_TRUE(std::holds_alternative<Parameters>(ok));
  EXPECT_EQ(std::get<Parameters>(ok).size(), 4u);
  // The 17 letters of abcdefghijklmnopq are too many, while the twelve characters of Vthreshold_2
  // pass.
  const struct Row {
    const char* list;
    ParameterError error;
  } rows[] = {
      {"1k=1", {Kind::BadSystemName, "1k=1", 1}},
      {"k'=1", {Kind::BadSystemName, "k'=1", 1}},
      {"abcdefghijklmnopq=1", {Kind::BadSystemName, "abcdefghijklmnopq=1", 1}},
      {"pi=1", {Kind::ReservedName, "pi=1", 1}},
      {"tanh=1", {Kind::ReservedName, "tanh=1", 1}},
      {"X=1", {Kind::ReservedName, "X=1", 1}},
      {"T=1", {Kind::ReservedName, "T=1", 1}},
      {"k1=1, K1=2", {Kind::DuplicateName, "K1=2", 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    const auto parsed = ParseParameterList(row.list, ParameterNames::System);
    ASSERT_TRUE(std::holds_alternative<ParameterError>(parsed));
    EXPECT_EQ(std::get<ParameterError>(parsed), row.error);
  }
}

}  // namespace
}  // namespace formula
