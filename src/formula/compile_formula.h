#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/code_field.h"

namespace formula {

/// Width of the text area of the compile-error box (54 x 11 at (13,6)-(67,17)).
inline constexpr int kErrorReportWidth = 49;

/// A compile error. `number` is 0..7:
///   0 "Speicherplatz im Codefeld reicht nicht"   1 "Operator erwartet"
///   2 "\"(\" erwartet"                            3 "Unbekannte Funktion"
///   4 "\")\" erwartet"                            5 "Konstante, Variable oder
///   Funktion erwartet" 6 "Fehler in Konstante"                       7
///   "Klammer-Fehler"
/// `position` is the 1-based position in the formula where the error was
/// noticed (length + 1 when it was noticed at the end of the text).
/// `report` holds the lines of the error box, each to be shown centred and
/// literally (CP437 bytes; no character is a formatting code): the formula,
/// the caret line with "^" under `position`, an empty line and `message`.
/// The first two lines have equal length, so centring keeps the caret under
/// its character; a formula too wide for kErrorReportWidth is shown as a
/// window around `position` with "..." where it is cut.
struct CompileError {
  int number = 0;
  int position = 0;
  std::string message;
  std::vector<std::string> report;
};

/// Outcome of CompileFormula. On success `error` is empty and `code` holds a
/// complete code ending in Op::End that EvaluateFormula can run; on failure
/// `code` holds the bytes written before the error and must not be evaluated.
struct CompileResult {
  CodeField code;
  int code_length = 0;  // bytes written, the end marker included
  std::optional<CompileError> error;

  bool ok() const { return !error.has_value(); }
};

/// Compiles the formula text (CP437 bytes, as typed; normally at most
/// kMaxFormulaLength characters) into postfix code in one pass, stopping at
/// the first error. `capacity` is the number of code bytes that may be
/// written (at most kCodeFieldSize; smaller only to test a full field).
/// A text longer than kMaxFormulaLength whose code would need more than
/// kEvaluationStackSize pending values or more than kMaxFormulaLength open
/// parentheses gives error 0. Never throws (except std::bad_alloc).
CompileResult CompileFormula(std::string_view formula,
                             std::size_t capacity = kCodeFieldSize);

/// The German message of compile error `number` (0..7).
const char* CompileErrorMessage(int number);

/// The lines of the error box for an error at `position` (1-based, up to
/// formula.size() + 1) of `formula` (see CompileError::report).
std::vector<std::string> BuildErrorReport(std::string_view formula,
                                          int position,
                                          std::string_view message);

}  // namespace formula
