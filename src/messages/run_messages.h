#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formula/compile_formula.h"
#include "messages/language.h"
#include "messages/message_id.h"
#include "real/fault.h"

namespace messages {

/// Columns of the text area of the compile-error box (54 x 11 on the
/// desktop, at (13,6)-(67,17)).
inline constexpr int kCompileErrorBoxWidth = 49;

/// The text id of a compile error.
MessageId CompileErrorId(formula::CompileErrorKind kind);

/// The text id of a fault.
MessageId FaultId(real::Fault fault);

/// The lines that report a fault at (x, y), in `language` (UTF-8): the
/// fault's text, "x = " and "y = " with the point, each number with three
/// decimals right-aligned in 8 characters (wider if needed).
std::vector<std::string> FaultMessageLines(real::Fault fault,
                                           long double x,
                                           long double y,
                                           Language language);

/// The formula line and the caret line of a compile-error report for an
/// error at `position` (1-based, up to formula.size() + 1) of `formula`
/// (bytes as typed; every byte is a character, none a formatting code).
/// Both lines have equal length, so centring them keeps the caret under its
/// character. A formula wider than `width` shows as a window of `width`
/// columns around the position, with "..." where it is cut.
std::vector<std::string> FormulaCaretLines(std::string_view formula,
                                           int position,
                                           int width = kCompileErrorBoxWidth);

/// The lines of the compile-error box as CP437 bytes: the formula (CP437,
/// as typed) and the caret line of FormulaCaretLines, an empty line and the
/// error's text in `language`.
std::vector<std::string> CompileErrorBoxLines(
    std::string_view formula,
    const formula::CompileError& error,
    Language language);

}  // namespace messages
