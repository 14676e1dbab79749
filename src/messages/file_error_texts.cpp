#include "messages/file_error_texts.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include "charset/cp437.h"
#include "messages/text.h"

namespace messages {

namespace {

using files::FileError;
using Kind = files::FileErrorKind;

// The kind is stored only for the check in InKindOrder; the lookup in FileErrorReason goes by
// position.
struct KindText {
  Kind kind;
  MessageId id;
};

// The reason of each kind, in the order of the kinds.
constexpr KindText kKindTexts[] = {
    {Kind::System, MessageId::FileErrorSystem},
    {Kind::TooLarge, MessageId::FileErrorTooLarge},
    {Kind::EndsEarly, MessageId::FileErrorEndsEarly},
    {Kind::NumberTooLong, MessageId::FileErrorNumberTooLong},
    {Kind::NotANumber, MessageId::FileErrorNotANumber},
    {Kind::NumberOutOfRange, MessageId::FileErrorNumberOutOfRange},
    {Kind::NotAnInteger, MessageId::FileErrorNotAnInteger},
    {Kind::Negative, MessageId::FileErrorNegative},
    {Kind::TooBig, MessageId::FileErrorTooBig},
    {Kind::TickSpacingOutOfRange, MessageId::FileErrorTickSpacingOutOfRange},
    {Kind::TooFewLabels, MessageId::FileErrorTooFewLabels},
    {Kind::PictureEncodingFailed, MessageId::FileErrorPictureEncodingFailed},
    {Kind::NotPlainFile, MessageId::FileErrorNotPlainFile},
    {Kind::NoReader, MessageId::FileErrorNoReader},
    {Kind::NotASystemFile, MessageId::FileErrorNotASystemFile},
    {Kind::NoAssignment, MessageId::FileErrorNoAssignment},
    {Kind::UnknownName, MessageId::FileErrorUnknownName},
    {Kind::ReservedName, MessageId::FileErrorReservedName},
    {Kind::DuplicateName, MessageId::FileErrorDuplicateName},
    {Kind::MissingKey, MessageId::FileErrorMissingKey},
    {Kind::FormulaTooLong, MessageId::FileErrorFormulaTooLong},
    {Kind::TooManyParameters, MessageId::FileErrorTooManyParameters},
    {Kind::TimesNotIncreasing, MessageId::FileErrorTimesNotIncreasing},
    {Kind::NotPositive, MessageId::FileErrorNotPositive},
    {Kind::ControlCharacter, MessageId::FileErrorControlCharacter},
    {Kind::UnknownMethod, MessageId::FileErrorUnknownMethod},
    {Kind::BadDefinition, MessageId::FileErrorBadDefinition},
    {Kind::TooManyEquations, MessageId::FileErrorTooManyEquations},
    {Kind::BadVariableName, MessageId::FileErrorBadVariableName},
    {Kind::EmptyFormula, MessageId::FileErrorEmptyFormula},
};

// The rows must stand in the order of the kinds, one for each.
constexpr bool InKindOrder() {
  int index = 0;
  for (const KindText& row : kKindTexts) {
    // The row at index i must hold the kind numbered i, so a swapped, repeated or skipped row
    // fails here. The increment takes effect after the comparison.
    if (static_cast<int>(row.kind) != index++) {
      return false;
    }
  }
  // Catches rows missing at the end, which the loop alone would not notice.
  return index == files::kFileErrorKindCount;
}
// FileErrorReason indexes the table with the kind's number, so a row out of place would give the
// wrong text and a missing last row a read past the end.
static_assert(InKindOrder(), "one row per FileErrorKind, in their order");

struct SystemText {
  int error_number;
  MessageId id;
};

// Several numbers may share a message, as EACCES and EPERM do. The order of the rows is free,
// because the lookup compares the numbers.
constexpr SystemText kSystemTexts[] = {
    {ENOENT, MessageId::SystemNoSuchFile},
    {EACCES, MessageId::SystemPermissionDenied},
    {EPERM, MessageId::SystemPermissionDenied},
    {EROFS, MessageId::SystemReadOnly},
    {ENOSPC, MessageId::SystemNoSpace},
    {EDQUOT, MessageId::SystemQuotaExceeded},
    {EISDIR, MessageId::SystemIsDirectory},
    {ENOTDIR, MessageId::SystemNotDirectory},
    {ENAMETOOLONG, MessageId::SystemNameTooLong},
    {EIO, MessageId::SystemInputOutput},
    {EMFILE, MessageId::SystemTooManyFiles},
    {ENFILE, MessageId::SystemTooManyFiles},
    {EFBIG, MessageId::SystemFileTooLarge},
    {EPIPE, MessageId::SystemBrokenPipe},
    {ENXIO, MessageId::SystemNoDevice},
};

// The field the error concerns: a field of a point names the point too.
std::string FieldText(const FileError& error, Language language) {
  // Tests whether a point is present, not its value, because 0 is a valid point number.
  if (!error.point) {
    return error.field;
  }
  return Format(MessageId::FileErrorPointField, language,
                {{"name", error.field}, {"point", *error.point}});
}

}  // namespace

std::string SystemErrorText(int error_number, Language language) {
  for (const SystemText& row : kSystemTexts) {
    if (row.error_number == error_number) {
      return std::string(Text(row.id, language));
    }
  }
  // The language argument has no effect here: strerror follows the locale of the process. Its
  // result is copied into the returned string at once, as a later call may overwrite the buffer.
  return std::strerror(error_number);
}

// The maximum is offered in three units, and the kind decides which one makes sense. For TooLarge
// it counts bytes: 16777216 / (1024 * 1024) gives 16 megabytes, rounded down. For NoReader it
// counts milliseconds, rounded up to seconds: (5000 + 999) / 1000 is 5, while 5001 would give 6.
std::string FileErrorReason(const FileError& error, Language language) {
  const int index = static_cast<int>(error.kind);
  // The kind must be one of the enumerators; with NDEBUG defined this check is compiled out.
  assert(index >= 0 && index < files::kFileErrorKindCount);
  // Every detail is offered; each kind's text uses those it needs. The
  // file's bytes are CP437: as UTF-8, ToCp437 gives them back unchanged.
  return Format(kKindTexts[index].id, language,
                {{"field", FieldText(error, language)},
                 {"found", charset::Cp437ToUtf8(error.found)},
                 {"system", SystemErrorText(error.error_number, language)},
                 {"megabytes", error.maximum / (1024 * 1024)},
                 {"seconds", (error.maximum + 999) / 1000},
                 {"value", error.value},
                 {"minimum", error.minimum},
                 {"maximum", error.maximum},
                 {"ticks", error.ticks},
                 {"labels", error.labels}});
}

std::string FileErrorDetail(const FileError& error, Language language) {
  std::string reason = FileErrorReason(error, language);
  if (error.line <= 0) {
    return reason;
  }
  return Format(MessageId::FileErrorLineOnly, language,
                {{"line", error.line}, {"reason", reason}});
}

std::string FileErrorText(const FileError& error, Language language) {
  // The finished reason goes into the outer message as a value. Braces quoted from the file have
  // to survive this second Format, so inserted text must not be expanded again.
  std::string reason = FileErrorReason(error, language);
  if (error.line <= 0) {
    return Format(MessageId::FileErrorInFile, language,
                  {{"file", error.path}, {"reason", reason}});
  }
  return Format(
      MessageId::FileErrorInLine, language,
      {{"file", error.path}, {"line", error.line}, {"reason", reason}});
}

}  // namespace messages
