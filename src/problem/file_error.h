#pragma once

#include <string>

namespace problem {

/// A problem with a parameter or plot file, returned as a value for the UI to
/// show. `path` is the file name as the caller gave it (bytes of the file
/// system); `line` is the 1-based line of the file where the problem was
/// found, or 0 when it concerns the file as a whole; `message` says what was
/// wrong, in German, as CP437 bytes (a text found in the file is quoted as
/// it stands there).
struct FileError {
  std::string path;
  int line = 0;
  std::string message;
};

/// The error as one CP437 line for a message box or the terminal:
/// "<path>, Zeile <line>: <message>", or "<path>: <message>" when `line` is 0.
/// Characters of the path that CP437 cannot show come out as "?".
std::string FileErrorText(const FileError& error);

/// German text of an operating-system error number (errno), as CP437, for
/// the messages of a FileError; numbers without a German text give the
/// system's own text.
std::string SystemErrorText(int error_number);

}  // namespace problem
