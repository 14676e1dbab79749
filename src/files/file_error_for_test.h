#pragma once

// Test helpers for FileError: building the expected errors of a table, and
// showing one in a failure.

#include <ostream>

#include "files/file_error.h"

namespace files {

/// `error` with the index of the point whose Col or Row field it concerns.
inline FileError OfPoint(FileError error, int point) {
  error.point = point;
  return error;
}

/// `error` with the largest allowed value.
inline FileError WithMaximum(FileError error, long long maximum) {
  error.maximum = maximum;
  return error;
}

/// `error` with a tick spacing `value` and the bounds it missed.
inline FileError WithSpacing(FileError error,
                             long long value,
                             long long minimum,
                             long long maximum) {
  error.value = value;
  error.minimum = minimum;
  error.maximum = maximum;
  return error;
}

/// `error` with a tick spacing `value`, the ticks it draws and the labels
/// the file has.
inline FileError WithTicks(FileError error,
                           long long value,
                           int ticks,
                           int labels) {
  error.value = value;
  error.ticks = ticks;
  error.labels = labels;
  return error;
}

inline const char* KindName(FileErrorKind kind) {
  switch (kind) {
    case FileErrorKind::System:
      return "System";
    case FileErrorKind::TooLarge:
      return "TooLarge";
    case FileErrorKind::EndsEarly:
      return "EndsEarly";
    case FileErrorKind::NumberTooLong:
      return "NumberTooLong";
    case FileErrorKind::NotANumber:
      return "NotANumber";
    case FileErrorKind::NumberOutOfRange:
      return "NumberOutOfRange";
    case FileErrorKind::NotAnInteger:
      return "NotAnInteger";
    case FileErrorKind::Negative:
      return "Negative";
    case FileErrorKind::TooBig:
      return "TooBig";
    case FileErrorKind::TickSpacingOutOfRange:
      return "TickSpacingOutOfRange";
    case FileErrorKind::TooFewLabels:
      return "TooFewLabels";
    case FileErrorKind::PictureEncodingFailed:
      return "PictureEncodingFailed";
    case FileErrorKind::NotPlainFile:
      return "NotPlainFile";
    case FileErrorKind::NoReader:
      return "NoReader";
    case FileErrorKind::NotASystemFile:
      return "NotASystemFile";
    case FileErrorKind::NoAssignment:
      return "NoAssignment";
    case FileErrorKind::UnknownName:
      return "UnknownName";
    case FileErrorKind::ReservedName:
      return "ReservedName";
    case FileErrorKind::DuplicateName:
      return "DuplicateName";
    case FileErrorKind::MissingKey:
      return "MissingKey";
    case FileErrorKind::FormulaTooLong:
      return "FormulaTooLong";
    case FileErrorKind::TooManyParameters:
      return "TooManyParameters";
    case FileErrorKind::TimesNotIncreasing:
      return "TimesNotIncreasing";
    case FileErrorKind::NotPositive:
      return "NotPositive";
    case FileErrorKind::ControlCharacter:
      return "ControlCharacter";
    case FileErrorKind::UnknownMethod:
      return "UnknownMethod";
    case FileErrorKind::BadDefinition:
      return "BadDefinition";
    case FileErrorKind::TooManyEquations:
      return "TooManyEquations";
    case FileErrorKind::BadVariableName:
      return "BadVariableName";
    case FileErrorKind::EmptyFormula:
      return "EmptyFormula";
  }
  return "?";
}

// Shows a FileError in test failures: its kind and every detail, in no
// language.
inline void PrintTo(const FileError& error, std::ostream* out) {
  *out << error.path << ":" << error.line << " " << KindName(error.kind)
       << " errno=" << error.error_number << " field=\"" << error.field << "\"";
  if (error.point) {
    *out << " point=" << *error.point;
  }
  *out << " found=\"" << error.found << "\" value=" << error.value
       << " minimum=" << error.minimum << " maximum=" << error.maximum
       << " ticks=" << error.ticks << " labels=" << error.labels;
}

}  // namespace files
