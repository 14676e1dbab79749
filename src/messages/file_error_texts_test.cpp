#include "messages/file_error_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "files/file_error_for_test.h"
#include "messages/text.h"

namespace messages {
namespace {

using files::FileError;
using Kind = files::FileErrorKind;

// Covers the kinds whose text needs a field, a quoted text or both. Further details are added by
// wrapping the result, as in WithMaximum(OfPoint(...), 65535).
FileError Field(Kind kind, const char* field, std::string found = "") {
  // Members not named here keep their defaults. The string is taken by value so that it can be
  // moved into the error.
  return {.kind = kind, .field = field, .found = std::move(found)};
}

// Sets no field, because the text of a system error depends on the number alone.
FileError System(int error_number) {
  return {.kind = Kind::System, .error_number = error_number};
}

// Every kind, the German text exactly as the program has always shown it
// and the English one.
TEST(FileErrorTextsTest, EveryKindInBothLanguages) {
  struct Row {
    FileError error;
    std::string german;
    std::string english;
  };
  const Row rows[] = {
      {System(EACCES), "Zugriff verweigert", "Permission denied"},
      {System(EPERM), "Zugriff verweigert", "Permission denied"},
      {System(ENOENT), "Datei oder Verzeichnis nicht gefunden",
       "No such file or directory"},
      {System(EROFS), "Dateisystem ist schreibgeschützt",
       "Read-only file system"},
      {System(ENOSPC), "Kein Platz mehr auf dem Datenträger",
       "No space left on device"},
      {System(EDQUOT), "Speicherkontingent überschritten",
       "Disk quota exceeded"},
      {System(EISDIR), "Ist ein Verzeichnis", "Is a directory"},
      {System(ENOTDIR), "Ein Teil des Pfades ist kein Verzeichnis",
       "A part of the path is not a directory"},
      {System(ENAMETOOLONG), "Dateiname zu lang", "File name too long"},
      {System(EIO), "Ein-/Ausgabefehler", "Input/output error"},
      {System(EMFILE), "Zu viele offene Dateien", "Too many open files"},
      {System(ENFILE), "Zu viele offene Dateien", "Too many open files"},
      {System(EFBIG), "Datei zu groß", "File too large"},
      {System(ETXTBSY), std::strerror(ETXTBSY), std::strerror(ETXTBSY)},
      {{.kind = Kind::TooLarge, .maximum = 16 * 1024 * 1024},
       "Datei zu groß (mehr als 16 MB)",
       "File too large (more than 16 MB)"},
      {Field(Kind::EndsEarly, "XAxisLeft"),
       "Datei endet vorzeitig: XAxisLeft fehlt",
       "File ends early: XAxisLeft missing"},
      {OfPoint(Field(Kind::EndsEarly, "Col"), 3),
       "Datei endet vorzeitig: Col von Punkt 3 fehlt",
       "File ends early: Col of point 3 missing"},
      {Field(Kind::NumberTooLong, "e", "1111"), "e: Zahl zu lang: \"1111...\"",
       "e: number too long: \"1111...\""},
      {Field(Kind::NotANumber, "x_max", "abc"), "x_max: keine Zahl: \"abc\"",
       "x_max: not a number: \"abc\""},
      {Field(Kind::NumberOutOfRange, "y(x_min)", "1E100"),
       "y(x_min): Zahl außerhalb des Zahlenbereichs: \"1E100\"",
       "y(x_min): number out of range: \"1E100\""},
      {Field(Kind::NotAnInteger, "XAxisRow", "229.0"),
       "XAxisRow: keine ganze Zahl: \"229.0\"",
       "XAxisRow: not a whole number: \"229.0\""},
      {Field(Kind::Negative, "XAxisRight", "-5"), "XAxisRight: -5 ist negativ",
       "XAxisRight: -5 is negative"},
      {WithMaximum(OfPoint(Field(Kind::TooBig, "Col", "65536"), 0), 65535),
       "Col von Punkt 0: 65536 ist zu groß (höchstens 65535)",
       "Col of point 0: 65536 is too big (at most 65535)"},
      {WithSpacing(Field(Kind::TickSpacingOutOfRange, "YTickSpacing"), 9, 10,
                   32000),
       "YTickSpacing: 9 liegt nicht in 10..32000",
       "YTickSpacing: 9 is not in 10..32000"},
      {WithTicks(Field(Kind::TooFewLabels, "XTickSpacing"), 100, 5, 4),
       "XTickSpacing: 100 ergibt 5 Teilstriche, aber nur 4 Beschriftungen",
       "XTickSpacing: 100 gives 5 ticks, but only 4 labels"},
      {Field(Kind::PictureEncodingFailed, "PNG"),
       "PNG-Erzeugung fehlgeschlagen", "PNG encoding failed"},
      {{.kind = Kind::NotPlainFile},
       "keine normale Datei (ein Gerät, eine FIFO oder ein Socket)",
       "not a plain file (a device, a FIFO or a socket)"},
      {{.kind = Kind::NoReader, .maximum = 5000},
       "niemand hat die FIFO binnen 5 s zum Lesen geöffnet",
       "no one opened the FIFO for reading within 5 s"},
      // The system problem file.
      {Field(Kind::NotASystemFile, "", "cos(x)*y"),
       "keine Systemdatei: die erste Zeile muss \"# dglplot system\" sein",
       "not a system file: the first line must be \"# dglplot system\""},
      {Field(Kind::NoAssignment, "", "dx/dt y"),
       "erwartet NAME = WERT: \"dx/dt y\"",
       "expected NAME = VALUE: \"dx/dt y\""},
      {Field(Kind::UnknownName, "", "dz/dt"),
       "unbekannter Name \"dz/dt\" (Parameter: ein Buchstabe, dann "
       "Buchstaben, Ziffern oder _)",
       "unknown name \"dz/dt\" (parameters: a letter, then letters, digits "
       "or _)"},
      {Field(Kind::ReservedName, "", "sin"),
       "sin ist kein Parametername (x, y, t und Funktionen sind vergeben)",
       "sin cannot name a parameter (x, y, t and functions are taken)"},
      {Field(Kind::DuplicateName, "t0"), "t0 steht doppelt",
       "t0 appears twice"},
      {Field(Kind::MissingKey, "dy/dt"), "dy/dt fehlt", "dy/dt is missing"},
      {WithMaximum(Field(Kind::FormulaTooLong, "dx/dt"), 255),
       "dx/dt: Formel länger als 255 Zeichen",
       "dx/dt: formula longer than 255 characters"},
      {WithMaximum(Field(Kind::TooManyParameters, "", "k33"), 32),
       "k33: mehr als 32 Parameter", "k33: more than 32 parameters"},
      {{.kind = Kind::TimesNotIncreasing},
       "t0 ist nicht kleiner als t1",
       "t0 is not less than t1"},
      {Field(Kind::NotPositive, "e", "-1E-9"),
       "e: -1E-9 ist nicht größer als 0", "e: -1E-9 is not greater than 0"},
      {{.kind = Kind::ControlCharacter, .value = 0},
       "Steuerzeichen (Code 0) in der Zeile",
       "control character (code 0) in the line"},
      {Field(Kind::UnknownMethod, "", "rk45"),
       "unbekanntes Verfahren \"rk45\" (dopri5, dop853, england, rodas)",
       "unknown method \"rk45\" (dopri5, dop853, england, rodas)"},
      {Field(Kind::BadDefinition, "", "2a := x"),
       "erwartet NAME := FORMEL (NAME: ein Buchstabe, dann Buchstaben, "
       "Ziffern oder _): \"2a := x\"",
       "expected NAME := FORMULA (NAME: a letter, then letters, digits or _): "
       "\"2a := x\""},
      {WithMaximum(Field(Kind::TooManyEquations, "", "dk/dt"), 10),
       "dk/dt: mehr als 10 Gleichungen", "dk/dt: more than 10 equations"},
      {Field(Kind::BadVariableName, "", "dsin/dt"),
       "dsin/dt: keine Variable (ein Buchstabe, dann Buchstaben, Ziffern oder "
       "_; nicht t, pi oder eine Funktion)",
       "dsin/dt: no variable (a letter, then letters, digits or _; not t, pi "
       "or a function)"},
      {Field(Kind::EmptyFormula, "dz/dt"), "dz/dt ohne Formel",
       "dz/dt without a formula"},
  };
  std::set<Kind> kinds;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.german);
    EXPECT_EQ(FileErrorReason(row.error, Language::German), row.german);
    EXPECT_EQ(FileErrorReason(row.error, Language::English), row.english);
    kinds.insert(row.error.kind);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(files::kFileErrorKindCount))
      << "a row for every kind";
}

// The line and the path around the reason: the command line prints the
// whole text, the desktop's box the path and the detail on two lines.
TEST(FileErrorTextsTest, PathAndLineStandBeforeTheReason) {
  const FileError in_line = {.path = "QKR.PAR",
                             .line = 3,
                             .kind = Kind::NotANumber,
                             .field = "x_max",
                             .found = "zwei"};
  // Sets no line, so the detail must be the bare reason and the path is followed directly by a
  // colon. The umlaut in the path has to come through as given.
  const FileError whole_file = {.path = "Ordner/Bild ä.png",
                                .kind = Kind::PictureEncodingFailed,
                                .field = "SVG"};
  struct Row {
    FileError error;
    Language language;
    std::string text;
    std::string detail;
  } rows[] = {
      {in_line, Language::German,
       "QKR.PAR, Zeile 3: x_max: keine Zahl: \"zwei\"",
       "Zeile 3: x_max: keine Zahl: \"zwei\""},
      {in_line, Language::English,
       "QKR.PAR, line 3: x_max: not a number: \"zwei\"",
       "Line 3: x_max: not a number: \"zwei\""},
      {whole_file, Language::German,
       "Ordner/Bild ä.png: SVG-Erzeugung fehlgeschlagen",
       "SVG-Erzeugung fehlgeschlagen"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FileErrorText(row.error, row.language), row.text);
    EXPECT_EQ(FileErrorDetail(row.error, row.language), row.detail);
  }
}

// A text found in the file is CP437: it shows as UTF-8 on the command line
// and as its own bytes again in the desktop's box.
TEST(FileErrorTextsTest, FoundTextKeepsItsBytesThroughCp437) {
  // The first four bytes are ü, ä, ö and ß in CP437. 0x7F is a control code in ASCII but has a
  // visible sign in CP437, and 0xB0 is a shade block. The braces imitate placeholders: {field}
  // must not turn into XAxisLeft, and the single brace at the end must not upset Format.
  const std::string found = "\x81\x84\x94\xE1\x7F\xB0{field}{0}{";
  const FileError error = {.path = "p.QKR",
                           .line = 2,
                           .kind = Kind::NotAnInteger,
                           .field = "XAxisLeft",
                           .found = found};
  // First direction: the bytes must appear as the matching UTF-8 characters, with the braces
  // untouched.
  EXPECT_EQ(FileErrorReason(error, Language::German),
            "XAxisLeft: keine ganze Zahl: \"üäöß⌂░{field}{0}{\"");
  // Way back: the rest of the sentence is ASCII, which ToCp437 leaves as it is, so the expected
  // text can be joined with the original bytes. FileErrorDetail calls Format twice, so this also
  // shows that the braces survive the second pass.
  EXPECT_EQ(ToCp437(FileErrorDetail(error, Language::German)),
            "Zeile 2: XAxisLeft: keine ganze Zahl: \"" + found + "\"");
  // Here the special characters come from the message itself and not from the file.
  const FileError too_big = {.line = 20,
                             .kind = Kind::TooBig,
                             .field = "PointLast",
                             .found = "5001",
                             .maximum = 5000};
  // ß becomes the byte E1 and ö the byte 94. The literal is split after \x94 because the c of
  // "chstens" would be read as another hex digit.
  EXPECT_EQ(ToCp437(FileErrorDetail(too_big, Language::German)),
            "Zeile 20: PointLast: 5001 ist zu gro\xE1 (h\x94"
            "chstens 5000)");
}

}  // namespace
}  // namespace messages
