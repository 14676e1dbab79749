#include "messages/run_messages.h"

#include <algorithm>
#include <cassert>

#include "formula/named_formula.h"
#include "messages/text.h"
#include "real/number_text.h"

namespace messages {

namespace {

// Written over the excerpt's outer characters, not added to them, so the line keeps its width.
constexpr std::string_view kCutMark = "...";

}  // namespace

// The text of CompileNameTooLong names the longest name.
static_assert(formula::kMaxSymbolNameLength == 16);

MessageId CompileErrorId(formula::CompileErrorKind kind) {
  using formula::CompileErrorKind;
  switch (kind) {
    case CompileErrorKind::CodeFieldFull:
      return MessageId::CompileCodeFieldFull;
    case CompileErrorKind::OperatorExpected:
      return MessageId::CompileOperatorExpected;
    case CompileErrorKind::OpenParenExpected:
      return MessageId::CompileOpenParenExpected;
    case CompileErrorKind::UnknownFunction:
      return MessageId::CompileUnknownFunction;
    case CompileErrorKind::CloseParenExpected:
      return MessageId::CompileCloseParenExpected;
    case CompileErrorKind::OperandExpected:
      return MessageId::CompileOperandExpected;
    case CompileErrorKind::BadConstant:
      return MessageId::CompileBadConstant;
    case CompileErrorKind::UnbalancedParenthesis:
      return MessageId::CompileUnbalancedParenthesis;
    case CompileErrorKind::CommaExpected:
      return MessageId::CompileCommaExpected;
    case CompileErrorKind::NameTooLong:
      return MessageId::CompileNameTooLong;
  }
  // Stops a debug build on a kind without a case; with NDEBUG the return below still gives an id.
  assert(false);
  return MessageId::CompileOperatorExpected;
}

MessageId FaultId(real::Fault fault) {
  switch (fault) {
    case real::Fault::DivisionByZero:
      return MessageId::FaultDivisionByZero;
    case real::Fault::Overflow:
      return MessageId::FaultOverflow;
    case real::Fault::InvalidOperation:
      return MessageId::FaultInvalidOperation;
    case real::Fault::StepTooSmall:
      return MessageId::FaultStepTooSmall;
    case real::Fault::RangeTooNarrow:
      return MessageId::FaultRangeTooNarrow;
  }
  return MessageId::FaultInvalidOperation;
}

std::vector<std::string> FaultMessageLines(real::Fault fault,
                                           long double x,
                                           long double y,
                                           Language language) {
  return {std::string(Text(FaultId(fault), language)),
          "x = " + real::FixedText(x, 3, 8), "y = " + real::FixedText(y, 3, 8)};
}

std::vector<std::string> FormulaCaretLines(std::string_view formula,
                                           int position,
                                           int width) {
  assert(position >= 1);
  // More than six columns keep the caret clear of the cut marks at both ends.
  assert(width > 2 * static_cast<int>(kCutMark.size()));
  const int length = static_cast<int>(formula.size());
  // The error may lie behind the last character: for "2+" with position 3 three columns are
  // needed, and the third stays blank.
  const int needed = std::max(length, position);
  int first = 1;  // 1-based position of the first column shown
  int columns = needed;
  if (needed > width) {
    columns = width;
    // Centres the position, then keeps the window inside the text. With 100 columns needed and a
    // width of 40, position 70 gives first 50; position 95 would give 75 and is held at 61, so
    // that column 100 is the last shown.
    first = std::clamp(position - width / 2, 1, needed - width + 1);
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
  // With first 50 and 40 columns the last one shown is 89, so a formula of 100 characters is
  // marked as cut here too.
  if (first + columns - 1 < length) {
    formula_line.replace(columns - kCutMark.size(), kCutMark.size(), kCutMark);
  }
  std::string caret_line(columns, ' ');
  // Position 70 with first 50 puts the caret at index 20.
  caret_line[position - first] = '^';
  return {formula_line, caret_line};
}

std::vector<std::string> CompileErrorBoxLines(
    std::string_view formula,
    const formula::CompileError& error,
    Language language) {
  std::vector<std::string> lines = FormulaCaretLines(formula, error.position);
  lines.emplace_back();
  lines.push_back(Cp437Text(CompileErrorId(error.kind), language));
  return lines;
}

}  // namespace messages
