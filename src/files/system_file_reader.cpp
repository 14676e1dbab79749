// ParseSystem: the system problem file line by line, each fault named by
// its line.
#include <algorithm>
#include <array>
#include <variant>

#include "files/field_reader.h"
#include "files/system_file.h"
#include "files/system_file_keys.h"
#include "formula/parameters.h"
#include "model/names.h"
#include "model/problem.h"
#include "model/trim.h"
#include "real/conversion.h"

namespace files {

namespace {

using system_file::Key;
using system_file::kKeys;

// A text found in the file goes into an error with at most this many bytes.
constexpr std::size_t kMaxFound = FieldReader::kMaxRealToken;

std::string Found(std::string_view text) {
  return std::string(text.substr(0, kMaxFound));
}

// Splits the bytes into lines that end at LF, CR LF or CR.
class LineSplitter {
 public:
  // Keeps a view, and the lines given out point into the same bytes, so these must outlive both.
  explicit LineSplitter(std::string_view bytes) : rest_(bytes) {}

  // The next line without its end, or false at the end of the bytes.
  bool Next(std::string_view& line) {
    // A line end at the very end of the bytes starts no further line: "a" followed by LF is one
    // line, not two.
    if (rest_.empty()) {
      return false;
    }
    ++number_;
    const std::size_t end = rest_.find_first_of("\r\n");
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
      return true;
    }
    const bool crlf =
        rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
    return true;
  }

  // 1-based number of the line Next gave last.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Parses one file into its own problem_, which ParseSystem copies out only after Read succeeds;
// that is how the caller's problem stays unchanged on error. Use one reader per file, since the
// lines noted for keys and method are not reset.
class SystemReader {
 public:
  explicit SystemReader(const std::string& path) : path_(path) {}

  std::optional<FileError> Read(std::string_view bytes);
  const model::SystemProblem& problem() const { return problem_; }

 private:
  FileError Error(FileErrorKind kind) const {
    return FileError{.path = path_, .line = line_, .kind = kind};
  }
  std::optional<FileError> ReadLine(std::string_view line);
  std::optional<FileError> ReadKey(std::size_t index, std::string_view value);
  std::optional<FileError> ReadParameter(std::string_view name,
                                         std::string_view value);
  std::optional<FileError> ReadMethod(std::string_view value);
  std::optional<FileError> ReadDefinition(std::string_view text,
                                          std::string_view value);
  std::optional<FileError> ReadNumber(std::string_view name,
                                      std::string_view text,
                                      real::Real6& number) const;
  std::optional<FileError> CheckWhole(int last_line);

  // A reference, so the path must outlive the reader.
  const std::string& path_;
  model::SystemProblem problem_;
  // The line that Error puts into a fault. Read sets it before each ReadLine, and CheckWhole moves
  // it to the line to blame.
  int line_ = 0;
  int method_line_ = 0;  // of the optional method key
  // The line of each key, 0 while it has not been read.
  std::array<int, kKeys.size()> key_lines_{};
  // The value texts of the numbers, for the errors of CheckWhole.
  std::array<std::string, kKeys.size()> key_texts_{};
};

std::optional<FileError> SystemReader::Read(std::string_view bytes) {
  LineSplitter lines(bytes);
  std::string_view line;
  if (!lines.Next(line) || !IsSystemText(line)) {
    FileError error = Error(FileErrorKind::NotASystemFile);
    error.line = 1;
    error.found = Found(line);
    return error;
  }
  while (lines.Next(line)) {
    line_ = lines.number();
    if (auto error = ReadLine(line)) {
      return error;
    }
  }
  // The failed last call of Next does not count, so this is the number of lines in the file.
  return CheckWhole(lines.number());
}

std::optional<FileError> SystemReader::ReadLine(std::string_view line) {
  // Runs before the test for comments, so a control byte inside a comment is refused as well. CR
  // and LF cannot turn up here, as the splitter has removed them.
  for (char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      FileError error = Error(FileErrorKind::ControlCharacter);
      error.value = static_cast<unsigned char>(c);
      return error;
    }
  }
  const std::string_view text = model::Trim(line);
  if (text.empty() || text.front() == '#') {
    return std::nullopt;
  }
  // The first "=" divides the line; later ones stay in the value. Without any, `name` becomes the
  // whole text, which the next test catches.
  const std::size_t equals = text.find('=');
  const std::string_view name = model::Trim(text.substr(0, equals));
  if (equals == std::string_view::npos || name.empty()) {
    FileError error = Error(FileErrorKind::NoAssignment);
    error.found = Found(text);
    return error;
  }
  const std::string_view value = model::Trim(text.substr(equals + 1));
  // "minf := 0.5*x" is cut at its "=", which leaves the name "minf :". The whole text is handed on
  // because ParseDefinition does its own splitting; `value` serves for the length check.
  if (name.back() == ':') {
    return ReadDefinition(text, value);
  }
  if (name == system_file::kMethodKey) {
    return ReadMethod(value);
  }
  // The match is by exact case, so "E" falls through to the parameters. WrittenName relies on this
  // when it writes a parameter "e" as "E".
  const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                [&](const Key& k) { return k.name == name; });
  if (key != kKeys.end()) {
    // The position in kKeys is also the index into key_lines_ and key_texts_.
    return ReadKey(static_cast<std::size_t>(key - kKeys.begin()), value);
  }
  return ReadParameter(name, value);
}

std::optional<FileError> SystemReader::ReadKey(std::size_t index,
                                               std::string_view value) {
  const Key& key = kKeys[index];
  if (key_lines_[index] != 0) {
    FileError error = Error(FileErrorKind::DuplicateName);
    error.field = key.name;
    return error;
  }
  // A nonzero line marks the key as seen, both for the duplicate test above and for the search for
  // missing keys in CheckWhole.
  key_lines_[index] = line_;
  key_texts_[index] = Found(value);
  if (key.number) {
    return ReadNumber(key.name, value, problem_.*key.number);
  }
  // Only the length is checked here; the formula is stored as text without being parsed.
  if (value.size() > model::kMaxFormulaLength) {
    FileError error = Error(FileErrorKind::FormulaTooLong);
    error.field = key.name;
    error.maximum = model::kMaxFormulaLength;
    return error;
  }
  problem_.*key.formula = std::string(value);
  return std::nullopt;
}

std::optional<FileError> SystemReader::ReadDefinition(std::string_view text,
                                                      std::string_view value) {
  const std::optional<model::Definition> definition =
      model::ParseDefinition(text);
  if (!definition || !model::IsVariableName(definition->name, false)) {
    FileError error = Error(FileErrorKind::BadDefinition);
    error.found = Found(text);
    return error;
  }
  if (value.size() > model::kMaxFormulaLength) {
    FileError error = Error(FileErrorKind::FormulaTooLong);
    error.field = definition->name;
    error.maximum = model::kMaxFormulaLength;
    return error;
  }
  // Appending keeps the definitions in file order.
  problem_.definitions.push_back(*definition);
  return std::nullopt;
}

std::optional<FileError> SystemReader::ReadMethod(std::string_view value) {
  if (method_line_ != 0) {
    FileError error = Error(FileErrorKind::DuplicateName);
    error.field = std::string(system_file::kMethodKey);
    return error;
  }
  method_line_ = line_;
  const std::optional<model::Method> method = model::MethodNamed(value);
  if (!method) {
    FileError error = Error(FileErrorKind::UnknownMethod);
    error.found = Found(value);
    return error;
  }
  problem_.method = *method;
  return std::nullopt;
}

std::optional<FileError> SystemReader::ReadParameter(std::string_view name,
                                                     std::string_view value) {
  real::Real6 number;
  // ReadNumber applies the same limit, so this call returns NumberTooLong and nothing is added to
  // the parameters.
  if (value.size() > kMaxFound) {
    return ReadNumber(name, value, number);
  }
  // AddParameter takes an assignment as one text, so the trimmed parts are joined again, as in
  // "k=0.5". On success it has put the parameter into problem_.
  const std::optional<formula::ParameterError> refused = formula::AddParameter(
      problem_.parameters, std::string(name) + "=" + std::string(value), 1,
      formula::ParameterNames::System);
  if (!refused) {
    return std::nullopt;
  }
  // UnknownName is the starting point; the cases that break at once keep it, the others put a more
  // exact kind in its place.
  FileError error = Error(FileErrorKind::UnknownName);
  error.found = Found(name);
  switch (refused->kind) {
    case formula::ParameterErrorKind::MissingValue:
    case formula::ParameterErrorKind::BadName:
    case formula::ParameterErrorKind::BadSystemName:
      break;
    case formula::ParameterErrorKind::ReservedName:
      error.kind = FileErrorKind::ReservedName;
      break;
    // A repeated name is reported in `field`, as ReadKey and ReadMethod do, so it moves there from
    // `found`.
    case formula::ParameterErrorKind::DuplicateName:
      error.kind = FileErrorKind::DuplicateName;
      error.field = error.found;
      error.found.clear();
      break;
    // ReadNumber converts the text again to tell a malformed number from one out of range.
    case formula::ParameterErrorKind::BadValue:
      return ReadNumber(name, value, number);
    case formula::ParameterErrorKind::TooMany:
      error.kind = FileErrorKind::TooManyParameters;
      error.maximum = model::kMaxParameters;
      break;
  }
  return error;
}

std::optional<FileError> SystemReader::ReadNumber(std::string_view name,
                                                  std::string_view text,
                                                  real::Real6& number) const {
  // The error is filled in first with the kind for the length test; the conversion below only has
  // to change the kind.
  FileError error = Error(FileErrorKind::NumberTooLong);
  error.field = name;
  error.found = Found(text);
  if (text.size() > kMaxFound) {
    return error;
  }
  real::ConvStatus status;
  real::StrToReal(text, number, status);
  if (status.conv_ok) {
    return std::nullopt;
  }
  // A stop of 0 means the scan found no fault in the spelling, so the size must be the reason:
  // "1E99" lies beyond the largest Real6, about 1.7E38, while "abc" is not a number.
  error.kind = real::ScanReal(text).stop == 0 ? FileErrorKind::NumberOutOfRange
                                              : FileErrorKind::NotANumber;
  return error;
}

// Checks what no single line can show. Missing keys come first, because the comparisons after them
// need values and line numbers that were really read.
std::optional<FileError> SystemReader::CheckWhole(int last_line) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (key_lines_[i] == 0) {
      line_ = last_line + 1;
      FileError error = Error(FileErrorKind::MissingKey);
      error.field = kKeys[i].name;
      return error;
    }
  }
  using system_file::kAccuracyKey;
  using system_file::kTMaxKey;
  using system_file::kTMinKey;
  if (!(real::LoadReal6(problem_.t_min) < real::LoadReal6(problem_.t_max))) {
    line_ = std::max(key_lines_[kTMinKey], key_lines_[kTMaxKey]);
    return Error(FileErrorKind::TimesNotIncreasing);
  }
  // Zero is refused along with negative values. The error quotes the text kept by ReadKey, so the
  // user sees the number as typed.
  if (!(real::LoadReal6(problem_.accuracy) > 0.0L)) {
    line_ = key_lines_[kAccuracyKey];
    FileError error = Error(FileErrorKind::NotPositive);
    error.field = kKeys[kAccuracyKey].name;
    error.found = key_texts_[kAccuracyKey];
    return error;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileError> ParseSystem(std::string_view bytes,
                                     const std::string& path,
                                     model::SystemProblem& problem) {
  SystemReader reader(path);
  if (std::optional<FileError> error = reader.Read(bytes)) {
    return error;
  }
  problem = reader.problem();
  return std::nullopt;
}

}  // namespace files
