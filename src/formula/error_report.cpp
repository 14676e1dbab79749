#include <algorithm>
#include <cassert>

#include "formula/compile_formula.h"

namespace formula {
namespace {

constexpr std::string_view kCutMark = "...";

}  // namespace

// The formula line and the caret line are built with equal length, so the
// box centres both the same way and the caret stays under its character.
// When they are wider than the box, a window of kErrorReportWidth columns
// around the position is shown, with kCutMark where the formula is cut.
std::vector<std::string> BuildErrorReport(std::string_view formula,
                                          int position,
                                          std::string_view message) {
  assert(position >= 1);
  const int length = static_cast<int>(formula.size());
  const int width = std::max(length, position);
  int first = 1;  // 1-based position of the first column shown
  int columns = width;
  if (width > kErrorReportWidth) {
    columns = kErrorReportWidth;
    first = std::clamp(position - kErrorReportWidth / 2, 1,
                       width - kErrorReportWidth + 1);
  }
  std::string formula_line(columns, ' ');
  for (int column = 0; column < columns; ++column) {
    const int at = first + column;
    if (at <= length) {
      formula_line[column] = formula[at - 1];
    }
  }
  if (first > 1) {
    formula_line.replace(0, kCutMark.size(), kCutMark);
  }
  if (first + columns - 1 < length) {
    formula_line.replace(columns - kCutMark.size(), kCutMark.size(), kCutMark);
  }
  std::string caret_line(columns, ' ');
  caret_line[position - first] = '^';
  return {formula_line, caret_line, "", std::string(message)};
}

}  // namespace formula
