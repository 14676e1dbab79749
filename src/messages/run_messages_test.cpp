#include "messages/run_messages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "messages/text.h"
#include "real/real6.h"

namespace messages {
namespace {

using formula::CompileErrorKind;
using Lines = std::vector<std::string>;

// Texts are checked as the CP437 bytes the desktop shows.
TEST(RunMessagesTest, CompileErrorsHaveTheirGermanTexts) {
  struct Row {
    CompileErrorKind kind;
    int number;
    const char* cp437;
  } rows[] = {
      {CompileErrorKind::CodeFieldFull, 0,
       "Speicherplatz im Codefeld reicht nicht"},
      {CompileErrorKind::OperatorExpected, 1, "Operator erwartet"},
      {CompileErrorKind::OpenParenExpected, 2, "\"(\" erwartet"},
      {CompileErrorKind::UnknownFunction, 3, "Unbekannte Funktion"},
      {CompileErrorKind::CloseParenExpected, 4, "\")\" erwartet"},
      {CompileErrorKind::OperandExpected, 5,
       "Konstante, Variable oder Funktion erwartet"},
      {CompileErrorKind::BadConstant, 6, "Fehler in Konstante"},
      {CompileErrorKind::UnbalancedParenthesis, 7, "Klammer-Fehler"},
      {CompileErrorKind::CommaExpected, 8,
       "\",\" und zweites Argument erwartet"},
      {CompileErrorKind::NameTooLong, 9,
       "Name zu lang (h\x94"
       "chstens 16 Zeichen)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cp437);
    EXPECT_EQ(formula::CompileErrorNumber(row.kind), row.number);
    EXPECT_EQ(Cp437Text(CompileErrorId(row.kind), Language::German), row.cp437);
  }
}

TEST(RunMessagesTest, FaultLinesNameTheFaultAndThePoint) {
  using real::Fault;
  struct Row {
    Fault fault;
    long double x, y;
    Lines cp437;
  } rows[] = {
      // More than three decimals are rounded.
      {Fault::DivisionByZero,
       0,
       2.0006L,
       {"Division durch 0", "x =    0.000", "y =    2.001"}},
      {Fault::InvalidOperation,
       -1,
       0,
       {"Unzul\x84ssige Werte", "x =   -1.000", "y =    0.000"}},
      {Fault::Overflow,
       0.5L,
       100,
       {"Flie\xE1komma\x81"
        "berlauf",
        "x =    0.500", "y =  100.000"}},
      {Fault::StepTooSmall,
       1e6L,
       -12.25L,
       {"Schrittweite zu klein", "x = 1000000.000", "y =  -12.250"}},
      {Fault::RangeTooNarrow,
       1.0L,
       1e20L,
       {"Wertebereich zu schmal", "x =    1.000",
        "y = 99999999999948619776.000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cp437[0]);
    // The point is rounded to Real6 first, and the expected digits show it: 1e20 becomes
    // 99999999999948619776, the nearest value with a 40-bit mantissa. That text is wider than 8
    // characters and must come out whole.
    const Lines utf8 =
        FaultMessageLines(row.fault, real::RoundToReal6(row.x),
                          real::RoundToReal6(row.y), Language::German);
    Lines cp437;
    for (const std::string& line : utf8) {
      cp437.push_back(ToCp437(line));
    }
    EXPECT_EQ(cp437, row.cp437);
  }
  EXPECT_EQ(FaultMessageLines(Fault::Overflow, 0.5L, 100, Language::English),
            (Lines{"Floating point overflow", "x =    0.500", "y =  100.000"}));
}

TEST(RunMessagesTest, CaretStandsUnderThePosition) {
  // A position one past the end needs a column of its own, so the formula line gains a blank: "x+"
  // at 3 gives three columns, and an empty formula at 1 gives one.
  struct Row {
    std::string formula;
    int position;
    std::string formula_line;
    std::string caret_line;
  };
  const Row rows[] = {
      {"", 1, " ", "^"},
      {"x+", 3, "x+ ", "  ^"},
      {"x%2", 2, "x%2", " ^ "},
      // Formatting codes of the box stay plain characters of the formula.
      {"x\x03~y~\r", 2, "x\x03~y~\r", " ^    "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    EXPECT_EQ(FormulaCaretLines(row.formula, row.position),
              (Lines{row.formula_line, row.caret_line}));
  }
}

TEST(RunMessagesTest, ALongFormulaShowsAsAWindow) {
  // 120 characters: "0123456789" twelve times.
  std::string formula;
  for (int i = 0; i < 12; ++i) {
    formula += "0123456789";
  }
  // Position 60 is index 59 and stands in the middle column, 24, so the window spans indexes 35 to
  // 83. The dots replace three characters at each end, which leaves 38 to 80.
  const Lines middle = FormulaCaretLines(formula, 60);
  EXPECT_EQ(middle[0], "...8901234567890123456789012345678901234567890...");
  EXPECT_EQ(middle[1], std::string(24, ' ') + "^" + std::string(24, ' '));

  for (int position : {1, 2, 25, 26, 47, 60, 95, 96, 120, 121}) {
    SCOPED_TRACE(position);
    const Lines lines = FormulaCaretLines(formula, position);
    ASSERT_EQ(lines[0].size(), static_cast<std::size_t>(kCompileErrorBoxWidth));
    ASSERT_EQ(lines[1].size(), lines[0].size());
    const std::size_t column = lines[1].find('^');
    ASSERT_NE(column, std::string::npos);
    const char expected = position <= 120 ? formula[position - 1] : ' ';
    EXPECT_EQ(lines[0][column], expected);
    // Up to position 25 the caret fits at column 24 or before with the window starting at index 0.
    // Position 26 moves the start to 1, which cuts the left end.
    EXPECT_EQ(lines[0].compare(0, 3, "...") == 0, position > 25);
    // At position 95 the window ends at index 118 and is still cut; at 96 it reaches 119, the last
    // character.
    EXPECT_EQ(lines[0].compare(46, 3, "...") == 0, position < 96);
  }
}

TEST(RunMessagesTest, CompileErrorBoxHoldsFormulaCaretAndText) {
  const formula::CompileResult result = formula::CompileFormula("x+");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(
      CompileErrorBoxLines("x+", *result.error, Language::German),
      (Lines{"x+ ", "  ^", "", "Konstante, Variable oder Funktion erwartet"}));
  EXPECT_EQ(CompileErrorBoxLines("x+", *result.error, Language::English)[3],
            "Constant, variable or function expected");
}

}  // namespace
}  // namespace messages
