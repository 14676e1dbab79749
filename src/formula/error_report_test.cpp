/*
 * Checks the lines BuildErrorReport returns: short formulas against their whole expected text,
 * then one long formula at many caret positions. The second test recomputes the expected character
 * and cut marks from the position, so it holds for both ends of the formula and the middle.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"

namespace formula {
namespace {

using Lines = std::vector<std::string>;

TEST(ErrorReportTest, PutsTheCaretUnderThePosition) {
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
    EXPECT_EQ(BuildErrorReport(row.formula, row.position, "Text"),
              (Lines{row.formula_line, row.caret_line, "", "Text"}));
  }
}

TEST(ErrorReportTest, ShowsAWindowOfALongFormula) {
  // 120 characters: "0123456789" twelve times.
  std::string formula;
  for (int i = 0; i < 12; ++i) {
    formula += "0123456789";
  }
  const Lines middle = BuildErrorReport(formula, 60, "M");
  EXPECT_EQ(middle[0], "...8901234567890123456789012345678901234567890...");
  EXPECT_EQ(middle[1], std::string(24, ' ') + "^" + std::string(24, ' '));

  // With 49 columns and 120 characters the window starts at position - 24, clamped to 1..72. The
  // pairs straddle the changes: 25 starts at 1 and 26 at 2, which brings the left mark; 95 ends at
  // 119 and 96 at 120, which drops the right one.
  for (int position : {1, 2, 25, 26, 47, 60, 95, 96, 120, 121}) {
    SCOPED_TRACE(position);
    const Lines lines = BuildErrorReport(formula, position, "M");
    ASSERT_EQ(lines[0].size(), static_cast<std::size_t>(kErrorReportWidth));
    ASSERT_EQ(lines[1].size(), lines[0].size());
    const std::size_t column = lines[1].find('^');
    ASSERT_NE(column, std::string::npos);
    // Position 121 lies one past the text, where the formula line is padded with a space.
    const char expected = position <= 120 ? formula[position - 1] : ' ';
    EXPECT_EQ(lines[0][column], expected);
    EXPECT_EQ(lines[0].compare(0, 3, "...") == 0, position > 25);
    EXPECT_EQ(lines[0].compare(46, 3, "...") == 0, position < 96);
  }
}

}  // namespace
}  // namespace formula
