/*
 * Converts a problem to parameter-file text and back, and ties both directions to the file system.
 * One table of names and member pointers drives writing and reading, so the two share a single
 * field order. Loading fetches the bytes, parses them into a fresh problem and hands that over
 * once each number has been accepted; a missing file or an error leaves the defaults in the
 * caller's problem instead.
 */
#include "files/parameter_file.h"

#include <array>

#include "files/field_reader.h"
#include "files/file_io.h"
#include "real/conversion.h"
#include "real/number_text.h"

namespace files {

namespace {

constexpr char kLineEnd[] = "\r\n";

struct NumberField {
  const char* name;
  real::Real6 model::Problem::*member;
};

// The order here is the line order of the file, so moving an entry changes the format. The names
// do not reach the file; they label errors.
constexpr std::array<NumberField, 4> kNumberFields = {{
    {"x_min", &model::Problem::x_min},
    {"x_max", &model::Problem::x_max},
    {"y(x_min)", &model::Problem::y_start},
    {"e", &model::Problem::accuracy},
}};

FileError FieldError(const std::string& path,
                     const FieldReader::Token& token,
                     const char* name,
                     FileErrorKind kind) {
  return FileError{.path = path,
                   .line = token.line,
                   .kind = kind,
                   .field = name,
                   .found = std::string(token.text)};
}

// Reads one real number field; an empty token (end of file) is 0.
std::optional<FileError> ReadRealField(FieldReader& reader,
                                       const std::string& path,
                                       const char* name,
                                       real::Real6& value) {
  FieldReader::Token token = reader.ReadToken(FieldReader::kMaxRealToken);
  // Checked before converting, because the text of an overlong token is already cut and would give
  // a different number.
  if (token.too_long) {
    return FieldError(path, token, name, FileErrorKind::NumberTooLong);
  }
  if (token.text.empty()) {
    value = real::Real6{};
    return std::nullopt;
  }
  real::ConvStatus status;
  real::StrToReal(token.text, value, status);
  if (status.conv_ok) {
    return std::nullopt;
  }
  // The conversion failed, so a scan that finds no offending character means good syntax but an
  // unstorable value: 1E100 lands here, while 1,5 is reported as not a number.
  if (real::ScanReal(token.text).stop == 0) {
    return FieldError(path, token, name, FileErrorKind::NumberOutOfRange);
  }
  return FieldError(path, token, name, FileErrorKind::NotANumber);
}

}  // namespace

std::string ParametersText(const model::Problem& problem) {
  std::string text = problem.formula + kLineEnd;
  for (const NumberField& field : kNumberFields) {
    text +=
        real::ExponentText(real::LoadReal6(problem.*field.member)) + kLineEnd;
  }
  return text;
}

std::optional<FileError> ParseParameters(std::string_view bytes,
                                         const std::string& path,
                                         model::Problem& problem) {
  FieldReader reader(bytes);
  model::Problem read;
  read.formula = reader.ReadText();
  for (const NumberField& field : kNumberFields) {
    if (auto error =
            ReadRealField(reader, path, field.name, read.*field.member)) {
      return error;
    }
  }
  problem = std::move(read);
  return std::nullopt;
}

std::optional<FileError> LoadParameters(model::Problem& problem,
                                        const std::string& path) {
  if (!FileExists(path)) {
    SetDefaults(problem);
    return std::nullopt;
  }
  std::string bytes;
  std::optional<FileError> error = ReadFileBytes(path, bytes);
  if (!error) {
    error = ParseParameters(bytes, path, problem);
  }
  if (error) {
    // A failed parse leaves the problem as the caller passed it, so the defaults have to be set
    // here.
    SetDefaults(problem);
  }
  return error;
}

long double StoredPictureAccuracy(const std::string& path) {
  model::Problem parameters;
  (void)LoadParameters(parameters, path);
  // The error can be dropped because LoadParameters has then already put the default accuracy in
  // place.
  return real::LoadReal6(parameters.accuracy);
}

std::optional<FileError> SaveParameters(const model::Problem& problem,
                                        const std::string& path) {
  return WriteFileAtomically(path, ParametersText(problem));
}

}  // namespace files
