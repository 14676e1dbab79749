#include "messages/file_error_texts.h"

#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "charset/cp437.h"
#include "messages/text.h"

namespace messages {

namespace {

using files::FileError;
using Kind = files::FileErrorKind;

// One text in both languages. "{name}" stands for a detail of the error
// (see Detail below).
struct Texts {
  std::string_view german;
  std::string_view english;

  std::string_view In(Language language) const {
    return language == Language::English ? english : german;
  }
};

struct KindTexts {
  Kind kind;
  Texts texts;
};

// The German texts are those the program has always shown; the English
// ones say the same.
constexpr KindTexts kKindTexts[] = {
    {Kind::System, {"{system}", "{system}"}},
    {Kind::TooLarge,
     {"Datei zu groß (mehr als {megabytes} MB)",
      "File too large (more than {megabytes} MB)"}},
    {Kind::EndsEarly,
     {"Datei endet vorzeitig: {field} fehlt",
      "File ends early: {field} missing"}},
    {Kind::NumberTooLong,
     {"{field}: Zahl zu lang: \"{found}...\"",
      "{field}: number too long: \"{found}...\""}},
    {Kind::NotANumber,
     {"{field}: keine Zahl: \"{found}\"",
      "{field}: not a number: \"{found}\""}},
    {Kind::NumberOutOfRange,
     {"{field}: Zahl außerhalb des Zahlenbereichs: \"{found}\"",
      "{field}: number out of range: \"{found}\""}},
    {Kind::NotAnInteger,
     {"{field}: keine ganze Zahl: \"{found}\"",
      "{field}: not a whole number: \"{found}\""}},
    {Kind::Negative,
     {"{field}: {found} ist negativ", "{field}: {found} is negative"}},
    {Kind::TooBig,
     {"{field}: {found} ist zu groß (höchstens {maximum})",
      "{field}: {found} is too big (at most {maximum})"}},
    {Kind::TickSpacingOutOfRange,
     {"{field}: {value} liegt nicht in {minimum}..{maximum}",
      "{field}: {value} is not in {minimum}..{maximum}"}},
    {Kind::TooFewLabels,
     {"{field}: {value} ergibt {ticks} Teilstriche, aber nur {labels} "
      "Beschriftungen",
      "{field}: {value} gives {ticks} ticks, but only {labels} labels"}},
    {Kind::PictureEncodingFailed,
     {"{field}-Erzeugung fehlgeschlagen", "{field} encoding failed"}},
    {Kind::NotPlainFile,
     {"keine normale Datei (ein Gerät, eine FIFO oder ein Socket)",
      "not a plain file (a device, a FIFO or a socket)"}},
    {Kind::NoReader,
     {"niemand hat die FIFO binnen {seconds} s zum Lesen geöffnet",
      "no one opened the FIFO for reading within {seconds} s"}},
};

// The rows must stand in the order of the kinds, one for each.
constexpr bool InKindOrder() {
  int index = 0;
  for (const KindTexts& row : kKindTexts) {
    if (static_cast<int>(row.kind) != index++) {
      return false;
    }
  }
  return index == files::kFileErrorKindCount;
}
static_assert(InKindOrder(), "one row per FileErrorKind, in their order");

// A field of a point: "Col von Punkt 3".
constexpr Texts kPointField = {"{name} von Punkt {point}",
                               "{name} of point {point}"};

struct SystemTexts {
  int error_number;
  Texts texts;
};

constexpr SystemTexts kSystemTexts[] = {
    {ENOENT,
     {"Datei oder Verzeichnis nicht gefunden", "No such file or directory"}},
    {EACCES, {"Zugriff verweigert", "Permission denied"}},
    {EPERM, {"Zugriff verweigert", "Permission denied"}},
    {EROFS, {"Dateisystem ist schreibgeschützt", "Read-only file system"}},
    {ENOSPC,
     {"Kein Platz mehr auf dem Datenträger", "No space left on device"}},
    {EDQUOT, {"Speicherkontingent überschritten", "Disk quota exceeded"}},
    {EISDIR, {"Ist ein Verzeichnis", "Is a directory"}},
    {ENOTDIR,
     {"Ein Teil des Pfades ist kein Verzeichnis",
      "A part of the path is not a directory"}},
    {ENAMETOOLONG, {"Dateiname zu lang", "File name too long"}},
    {EIO, {"Ein-/Ausgabefehler", "Input/output error"}},
    {EMFILE, {"Zu viele offene Dateien", "Too many open files"}},
    {ENFILE, {"Zu viele offene Dateien", "Too many open files"}},
    {EFBIG, {"Datei zu groß", "File too large"}},
    {EPIPE,
     {"Die Gegenseite hat die Pipe geschlossen",
      "Broken pipe: the reader has gone"}},
    {ENXIO, {"Kein solches Gerät oder Adresse", "No such device or address"}},
};

std::string Fill(std::string_view pattern,
                 const FileError& error,
                 Language language);

// The value of the placeholder `name` for `error`.
std::string Detail(std::string_view name,
                   const FileError& error,
                   Language language) {
  if (name == "field") {
    return error.point ? Fill(kPointField.In(language), error, language)
                       : error.field;
  }
  if (name == "name") {
    return error.field;
  }
  if (name == "point") {
    return std::to_string(error.point.value_or(0));
  }
  if (name == "found") {
    // The file's bytes are CP437; ToCp437 turns them back into the same.
    return charset::Cp437ToUtf8(error.found);
  }
  if (name == "system") {
    return SystemErrorText(error.error_number, language);
  }
  if (name == "megabytes") {
    return std::to_string(error.maximum / (1024 * 1024));
  }
  if (name == "seconds") {
    return std::to_string((error.maximum + 999) / 1000);
  }
  const struct {
    std::string_view name;
    long long number;
  } numbers[] = {{"value", error.value},
                 {"minimum", error.minimum},
                 {"maximum", error.maximum},
                 {"ticks", error.ticks},
                 {"labels", error.labels}};
  for (const auto& number : numbers) {
    if (name == number.name) {
      return std::to_string(number.number);
    }
  }
  assert(false && "unknown placeholder");
  return {};
}

// `pattern` with every "{name}" replaced by its detail. One pass, so that a
// text found in the file is never read as a placeholder.
std::string Fill(std::string_view pattern,
                 const FileError& error,
                 Language language) {
  std::string text;
  for (std::size_t open;
       (open = pattern.find('{')) != std::string_view::npos;) {
    const std::size_t close = pattern.find('}', open);
    assert(close != std::string_view::npos);
    text += pattern.substr(0, open);
    text += Detail(pattern.substr(open + 1, close - open - 1), error, language);
    pattern.remove_prefix(close + 1);
  }
  text += pattern;
  return text;
}

}  // namespace

std::string SystemErrorText(int error_number, Language language) {
  for (const SystemTexts& row : kSystemTexts) {
    if (row.error_number == error_number) {
      return std::string(row.texts.In(language));
    }
  }
  return std::strerror(error_number);
}

std::string FileErrorReason(const FileError& error, Language language) {
  const int index = static_cast<int>(error.kind);
  assert(index >= 0 && index < files::kFileErrorKindCount);
  return Fill(kKindTexts[index].texts.In(language), error, language);
}

std::string FileErrorDetail(const FileError& error, Language language) {
  std::string reason = FileErrorReason(error, language);
  if (error.line <= 0) {
    return reason;
  }
  // The detail begins a line of the message box: "Zeile 3", "Line 3".
  std::string line_word(Text(MessageId::FileLine, language));
  line_word[0] =
      static_cast<char>(std::toupper(static_cast<unsigned char>(line_word[0])));
  return line_word + " " + std::to_string(error.line) + ": " + reason;
}

std::string FileErrorDetail(const FileError& error) {
  return FileErrorDetail(error, CurrentLanguage());
}

std::string FileErrorText(const FileError& error, Language language) {
  std::string text = error.path;
  if (error.line > 0) {
    text += ", " + std::string(Text(MessageId::FileLine, language)) + " " +
            std::to_string(error.line);
  }
  return text + ": " + FileErrorReason(error, language);
}

std::string FileErrorText(const FileError& error) {
  return FileErrorText(error, CurrentLanguage());
}

}  // namespace messages
