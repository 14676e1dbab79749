#include "problem/file_error.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "charset/cp437.h"

namespace problem {

namespace {

// The path is file-system bytes (UTF-8 on our systems); a message box shows
// CP437, so convert character by character and mark what has no CP437 code.
std::string PathAsCp437(const std::string& path) {
  if (std::optional<std::string> converted = charset::Utf8ToCp437(path)) {
    return *converted;
  }
  std::string result;
  for (char c : path) {
    result += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  }
  return result;
}

}  // namespace

std::string FileErrorText(const FileError& error) {
  std::string text = PathAsCp437(error.path);
  if (error.line > 0) {
    text += ", Zeile " + std::to_string(error.line);
  }
  return text + ": " + error.message;
}

std::string SystemErrorText(int error_number) {
  // CP437: \x81 is "ü", \x84 "ä", \x94 "ö", \xE1 "ß".
  switch (error_number) {
    case ENOENT:
      return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EROFS:
      return "Dateisystem ist schreibgesch\x81tzt";
    case ENOSPC:
      return "Kein Platz mehr auf dem Datentr\x84ger";
    case EDQUOT:
      return "Speicherkontingent \x81"
             "berschritten";
    case EISDIR:
      return "Ist ein Verzeichnis";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG:
      return "Dateiname zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien";
    case EFBIG:
      return "Datei zu gro\xE1";
    default:
      return std::strerror(error_number);
  }
}

}  // namespace problem
