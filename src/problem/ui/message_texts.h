#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "problem/file_error.h"

namespace problem {

// Texts of the message boxes (CP437): code 3 centres a line, code 13 ends it.

/// The input-error message of the input dialog.
inline constexpr std::string_view kInputErrorText =
    "\x03"
    "Eingabefehler:\x0D\x03"
    "alle Werte Zahlen ?\x0D\x03"
    "x_min < x_max ?";

/// A plot file chosen for loading does not exist; two empty lines follow.
inline constexpr std::string_view kFileNotFoundText =
    "\x03"
    "Datei nicht gefunden\x0D\x0D";

/// The question before an existing plot file is replaced.
inline constexpr std::string_view kOverwriteText =
    "\x03"
    "Datei existiert!\x0D\x03"
    "\x9A"
    "berschreiben?";

/// `lines` as one message text, each line centred.
std::string CenteredLines(const std::vector<std::string>& lines);

/// The text of the box for a file problem, for lines `width` wide: the
/// path (its end when it is longer) and then "Zeile N: " and the message.
std::string FileErrorBoxText(const FileError& error, int width);

/// Shows a file problem in an error box with one OK button and waits for
/// it to be closed. Needs a running tv::TApplication.
void ShowFileError(const FileError& error);

}  // namespace problem
