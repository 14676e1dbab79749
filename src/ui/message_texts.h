#pragma once

#include <string>
#include <string_view>

#include "files/file_error.h"
#include "formula/compile_formula.h"
#include "messages/language.h"

namespace ui {

// Texts of the message boxes (CP437) in the language each function is
// given: code 3 centres a line, code 13 ends it.

/// The input-error message of the input dialog.
std::string InputErrorText(messages::Language language);

/// The input-error message of the system dialog.
std::string SystemInputErrorText(messages::Language language);

/// The system dialog's message for a method it does not know: `found`
/// (CP437) as typed, and the names it knows.
std::string SystemMethodErrorText(std::string_view found,
                                  messages::Language language);

/// A plot file chosen for loading does not exist; two empty lines follow.
std::string FileNotFoundText(messages::Language language);

/// The question before an existing plot file is replaced.
std::string OverwriteText(messages::Language language);

/// The text of the box for a file problem, for lines `width` wide: the
/// path (its end when it is longer) and then "Zeile N: " and the reason.
std::string FileErrorBoxText(const files::FileError& error,
                             int width,
                             messages::Language language);

/// Shows a file problem in an error box with one OK button and waits for
/// it to be closed. Needs a running tv::TApplication.
void ShowFileError(const files::FileError& error, messages::Language language);

/// Shows a compile error of `formula` in the compiler's error box (54 x 11
/// at (13,6) of the desktop): the formula with a caret under the place and
/// the error's text, below `heading` (CP437) when it is not empty. Waits for
/// it to be closed. Needs a running tv::TApplication.
void ShowCompileError(std::string_view formula,
                      const formula::CompileError& error,
                      messages::Language language,
                      std::string_view heading = {});

}  // namespace ui
