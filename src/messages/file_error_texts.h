#pragma once

#include <string>
#include <string_view>

#include "files/file_error.h"
#include "messages/language.h"

namespace messages {

/// What is wrong with the file, in `language` (UTF-8), without path and
/// line: "x_max: keine Zahl: \"abc\"". A text found in the file (CP437) is
/// quoted as UTF-8, so that ToCp437 gives back its bytes.
std::string FileErrorReason(const files::FileError& error, Language language);

/// The text after the path: "Zeile N: " and the reason, or the reason alone
/// when the error concerns the whole file (line 0). UTF-8.
std::string FileErrorDetail(const files::FileError& error, Language language);

/// The whole report: "<path>, Zeile N: <reason>", or "<path>: <reason>"
/// for line 0. The path is copied as given (bytes of the file system, UTF-8
/// on our systems); the rest is UTF-8.
std::string FileErrorText(const files::FileError& error, Language language);

/// The text of an operating-system error number (errno) in `language`:
/// the program's own texts for the errors a file can meet, the system's
/// text (strerror) for any other number.
std::string SystemErrorText(int error_number, Language language);

}  // namespace messages
