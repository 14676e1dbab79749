#pragma once

#include <optional>
#include <string>

namespace files {

/// What went wrong with a file. Each kind names the members of FileError it
/// fills; the others keep their defaults. Field names are those of the file
/// formats ("x_min", "XTickSpacing", "Col"), not words for the user: the
/// message table makes the text in the user's language.
enum class FileErrorKind {
  /// The system refused to open, read or write: `error_number` (errno).
  System,
  /// The file is larger than `maximum` bytes.
  TooLarge,
  /// The file ends before the number `field` (of point `point`).
  EndsEarly,
  /// The number in `field` is longer than a number field may be; `found`
  /// holds its first bytes, as many as the field may have.
  NumberTooLong,
  /// `found` in the real-number field `field` is not a number.
  NotANumber,
  /// `found` in `field` is a number beyond the range of Real6.
  NumberOutOfRange,
  /// `found` in the integer field `field` (of point `point`) is not a whole
  /// decimal number.
  NotAnInteger,
  /// `found` in `field` (of point `point`) is below 0.
  Negative,
  /// `found` in `field` (of point `point`) is above `maximum`.
  TooBig,
  /// The tick spacing `value` in `field` lies outside `minimum`..`maximum`.
  TickSpacingOutOfRange,
  /// The tick spacing `value` in `field` draws `ticks` ticks, but the file
  /// has only `labels` labels for that axis.
  TooFewLabels,
  /// The encoder of a picture failed; `field` is the picture format's name
  /// ("PNG", "SVG", "PDF").
  PictureEncodingFailed,
  /// The file exists but is not one that may be read here: a device, a
  /// socket, or a FIFO where only plain files are read.
  NotPlainFile,
  /// No process opened the FIFO for reading within `maximum` milliseconds.
  NoReader,
  // The system problem file (line by line, "NAME = VALUE").
  /// The first line is not the header of a system problem file; `found`
  /// holds its first bytes.
  NotASystemFile,
  /// A line that is neither a comment nor "NAME = VALUE"; `found` holds its
  /// first bytes.
  NoAssignment,
  /// `found` is neither a key of the file nor a parameter name (a letter,
  /// then letters, digits or "_").
  UnknownName,
  /// `found` may not name a parameter: x, y, t or a function.
  ReservedName,
  /// The key or parameter `field` stands in the file a second time.
  DuplicateName,
  /// The key `field` is missing; `line` is the one after the last.
  MissingKey,
  /// The formula `field` is longer than `maximum` bytes.
  FormulaTooLong,
  /// The parameter `found` is one more than the `maximum` a problem holds.
  TooManyParameters,
  /// t0 is not less than t1; `line` is the later of their two lines.
  TimesNotIncreasing,
  /// `found` in `field` is not above 0.
  NotPositive,
  /// A byte below 0x20 (other than a tab) in the line: its code is `value`.
  ControlCharacter,
  /// `found` names no method of the engine.
  UnknownMethod,
  /// A "NAME := FORMULA" line whose name is no name of a definition or
  /// whose formula is empty; `found` holds its first bytes.
  BadDefinition,
  /// The equation `found` is one more than the `maximum` a system holds.
  TooManyEquations,
  /// `found` ("dNAME/dt") names no variable: NAME is no name or is t, pi or
  /// a function.
  BadVariableName,
  /// The equation `field` has no formula.
  EmptyFormula,
};

/// The number of kinds; EmptyFormula is the last.
inline constexpr int kFileErrorKindCount =
    static_cast<int>(FileErrorKind::EmptyFormula) + 1;

/// A problem with a file, returned as data for the caller to show (the
/// message table turns it into words). `path` is the file name as the
/// caller gave it (bytes of the file system); `line` is the 1-based line of
/// the file where the problem was found, or 0 when it concerns the file as a
/// whole. The remaining members are the details of `kind` (see there).
struct FileError {
  std::string path{};
  int line = 0;
  FileErrorKind kind = FileErrorKind::System;
  int error_number = 0;        ///< errno of a System error
  std::string field{};         ///< the file format's name of the field
  std::optional<int> point{};  ///< index of the point of a Col or Row field
  std::string found{};         ///< the text as it stands in the file (CP437)
  long long value = 0;         ///< a tick spacing or a byte's code
  long long minimum = 0;       ///< smallest allowed value
  long long maximum = 0;       ///< largest allowed value or size in bytes
  int ticks = 0;               ///< ticks a spacing draws
  int labels = 0;              ///< labels the file has for them

  bool operator==(const FileError&) const = default;
};

}  // namespace files
