// ParseSystem: the system problem file line by line, each fault named by
// its line.
#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/field_reader.h"
#include "files/line_splitter.h"
#include "files/system_file.h"
#include "files/system_file_keys.h"
#include "formula/parameters.h"
#include "formula/system_equations.h"
#include "model/names.h"
#include "model/problem.h"
#include "model/trim.h"
#include "real/conversion.h"

namespace files {

namespace {

// A text found in the file goes into an error with at most this many bytes.
constexpr std::size_t kMaxFound = FieldReader::kMaxRealToken;

std::string Found(std::string_view text) {
  return std::string(text.substr(0, kMaxFound));
}

// The names of the equations "dNAME/dt = …" of the lines after the first,
// in order, so that "NAME0" reads as a start value wherever it stands.
std::vector<std::string> EquationNames(std::string_view bytes) {
  std::vector<std::string> names;
  LineSplitter lines(bytes);
  std::string_view line;
  lines.Next(line);
  while (lines.Next(line)) {
    const std::string_view text = model::Trim(line);
    const std::size_t equals = text.find('=');
    if (text.empty() || text.front() == '#' ||
        equals == std::string_view::npos) {
      continue;
    }
    if (auto name =
            system_file::EquationKeyName(model::Trim(text.substr(0, equals)))) {
      names.emplace_back(*name);
    }
  }
  return names;
}

class SystemReader {
 public:
  explicit SystemReader(const std::string& path) : path_(path) {}

  std::optional<FileError> Read(std::string_view bytes);
  const model::SystemProblem& problem() const { return problem_; }

 private:
  // A number key read: its value's text (for the errors of CheckWhole) and
  // its line.
  struct NumberKey {
    std::string_view name;
    real::Real6 model::SystemProblem::*number;
    model::TypedDouble model::SystemProblem::Typed::*typed;
    int line = 0;
    std::string text;
  };
  // A start value read: the variable's name and the value's line.
  struct Start {
    std::string name;
    real::Real6 value;
    model::TypedDouble typed;
    int line = 0;
  };

  FileError Error(FileErrorKind kind) const {
    return FileError{.path = path_, .line = line_, .kind = kind};
  }
  std::optional<FileError> ReadLine(std::string_view line);
  std::optional<FileError> ReadEquation(std::string_view key,
                                        std::string_view name,
                                        std::string_view value);
  std::optional<FileError> ReadNumberKey(NumberKey& key,
                                         std::string_view value);
  std::optional<FileError> ReadStart(std::string_view key,
                                     std::string_view value);
  std::optional<FileError> ReadParameter(std::string_view name,
                                         std::string_view value);
  std::optional<FileError> ReadMethod(std::string_view value);
  std::optional<FileError> ReadDefinition(std::string_view text,
                                          std::string_view value);
  // A number as StrToReal converts it, and its nearest binary64 into
  // `typed` when given.
  std::optional<FileError> ReadNumber(
      std::string_view name,
      std::string_view text,
      real::Real6& number,
      model::TypedDouble* typed = nullptr) const;
  std::optional<FileError> FormulaTooLong(std::string_view name,
                                          std::string_view value) const;
  std::optional<FileError> CheckWhole();
  FileError Missing(std::string field);
  bool IsVariable(std::string_view name) const;

  const std::string& path_;
  model::SystemProblem problem_;
  int line_ = 0;
  int method_line_ = 0;  // of the optional method key
  // The names of every "dNAME/dt" line (EquationNames).
  std::vector<std::string> equation_names_;
  NumberKey t_min_{system_file::kTMinKey,
                   &model::SystemProblem::t_min,
                   &model::SystemProblem::Typed::t_min,
                   0,
                   {}};
  NumberKey t_max_{system_file::kTMaxKey,
                   &model::SystemProblem::t_max,
                   &model::SystemProblem::Typed::t_max,
                   0,
                   {}};
  NumberKey accuracy_{system_file::kAccuracyKey,
                      &model::SystemProblem::accuracy,
                      &model::SystemProblem::Typed::accuracy,
                      0,
                      {}};
  std::vector<Start> starts_;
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
  equation_names_ = EquationNames(bytes);
  while (lines.Next(line)) {
    line_ = lines.number();
    if (auto error = ReadLine(line)) {
      return error;
    }
  }
  return CheckWhole();
}

std::optional<FileError> SystemReader::ReadLine(std::string_view line) {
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
  const std::size_t equals = text.find('=');
  const std::string_view name = model::Trim(text.substr(0, equals));
  if (equals == std::string_view::npos || name.empty()) {
    FileError error = Error(FileErrorKind::NoAssignment);
    error.found = Found(text);
    return error;
  }
  const std::string_view value = model::Trim(text.substr(equals + 1));
  if (name.back() == ':') {
    return ReadDefinition(text, value);
  }
  if (name == system_file::kMethodKey) {
    return ReadMethod(value);
  }
  if (auto variable = system_file::EquationKeyName(name)) {
    return ReadEquation(name, *variable, value);
  }
  for (NumberKey* key : {&t_min_, &t_max_, &accuracy_}) {
    if (key->name == name) {
      return ReadNumberKey(*key, value);
    }
  }
  if (name.ends_with('0') && IsVariable(name.substr(0, name.size() - 1))) {
    return ReadStart(name, value);
  }
  return ReadParameter(name, value);
}

bool SystemReader::IsVariable(std::string_view name) const {
  return std::find(equation_names_.begin(), equation_names_.end(), name) !=
         equation_names_.end();
}

std::optional<FileError> SystemReader::FormulaTooLong(
    std::string_view name,
    std::string_view value) const {
  if (value.size() <= model::kMaxFormulaLength) {
    return std::nullopt;
  }
  FileError error = Error(FileErrorKind::FormulaTooLong);
  error.field = name;
  error.maximum = model::kMaxFormulaLength;
  return error;
}

std::optional<FileError> SystemReader::ReadEquation(std::string_view key,
                                                    std::string_view name,
                                                    std::string_view value) {
  if (formula::VariableNameProblem(name)) {
    FileError error = Error(FileErrorKind::BadVariableName);
    error.found = Found(key);
    return error;
  }
  for (const std::string& known : problem_.variables) {
    if (model::SameName(known, name)) {
      FileError error = Error(FileErrorKind::DuplicateName);
      error.field = key;
      return error;
    }
  }
  if (problem_.variables.size() >=
      static_cast<std::size_t>(model::kMaxOdeEquations)) {
    FileError error = Error(FileErrorKind::TooManyEquations);
    error.found = Found(key);
    error.maximum = model::kMaxOdeEquations;
    return error;
  }
  if (auto error = FormulaTooLong(key, value)) {
    return error;
  }
  if (value.empty()) {
    FileError error = Error(FileErrorKind::EmptyFormula);
    error.field = key;
    return error;
  }
  problem_.variables.emplace_back(name);
  problem_.formulas.emplace_back(value);
  return std::nullopt;
}

std::optional<FileError> SystemReader::ReadNumberKey(NumberKey& key,
                                                     std::string_view value) {
  if (key.line != 0) {
    FileError error = Error(FileErrorKind::DuplicateName);
    error.field = key.name;
    return error;
  }
  key.line = line_;
  key.text = Found(value);
  return ReadNumber(key.name, value, problem_.*key.number,
                    &(problem_.typed.*key.typed));
}

std::optional<FileError> SystemReader::ReadStart(std::string_view key,
                                                 std::string_view value) {
  const std::string name(key.substr(0, key.size() - 1));
  for (const Start& start : starts_) {
    if (start.name == name) {
      FileError error = Error(FileErrorKind::DuplicateName);
      error.field = key;
      return error;
    }
  }
  Start start{name, {}, {}, line_};
  if (auto error = ReadNumber(key, value, start.value, &start.typed)) {
    return error;
  }
  starts_.push_back(std::move(start));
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
  if (auto error = FormulaTooLong(definition->name, value)) {
    return error;
  }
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
  if (value.size() > kMaxFound) {
    return ReadNumber(name, value, number);
  }
  // A variable's name is not a parameter's as well.
  if (std::any_of(equation_names_.begin(), equation_names_.end(),
                  [&](const std::string& variable) {
                    return model::SameName(variable, name);
                  })) {
    FileError error = Error(FileErrorKind::DuplicateName);
    error.field = name;
    return error;
  }
  const std::optional<formula::ParameterError> refused = formula::AddParameter(
      problem_.parameters, std::string(name) + "=" + std::string(value), 1,
      formula::ParameterNames::System);
  if (!refused) {
    return std::nullopt;
  }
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
    case formula::ParameterErrorKind::DuplicateName:
      error.kind = FileErrorKind::DuplicateName;
      error.field = error.found;
      error.found.clear();
      break;
    case formula::ParameterErrorKind::BadValue:
      return ReadNumber(name, value, number);
    case formula::ParameterErrorKind::TooMany:
      error.kind = FileErrorKind::TooManyParameters;
      error.maximum = model::kMaxParameters;
      break;
  }
  return error;
}

std::optional<FileError> SystemReader::ReadNumber(
    std::string_view name,
    std::string_view text,
    real::Real6& number,
    model::TypedDouble* typed) const {
  FileError error = Error(FileErrorKind::NumberTooLong);
  error.field = name;
  error.found = Found(text);
  if (text.size() > kMaxFound) {
    return error;
  }
  real::ConvStatus status;
  real::StrToReal(text, number, status);
  if (status.conv_ok) {
    if (typed != nullptr) {
      *typed = real::NearestDouble(text);
    }
    return std::nullopt;
  }
  error.kind = real::ScanReal(text).stop == 0 ? FileErrorKind::NumberOutOfRange
                                              : FileErrorKind::NotANumber;
  return error;
}

FileError SystemReader::Missing(std::string field) {
  // A key that is nowhere has no line: the error names the file only.
  line_ = 0;
  FileError error = Error(FileErrorKind::MissingKey);
  error.field = std::move(field);
  return error;
}

std::optional<FileError> SystemReader::CheckWhole() {
  if (problem_.variables.empty()) {
    return Missing(system_file::EquationKey("x"));
  }
  // The variables x and y are the plane (x, y) in whichever order their
  // lines stand, as in the files of two equations that had no other order.
  if (problem_.variables == std::vector<std::string>{"y", "x"}) {
    std::swap(problem_.variables[0], problem_.variables[1]);
    std::swap(problem_.formulas[0], problem_.formulas[1]);
  }
  for (const NumberKey* key : {&t_min_, &t_max_}) {
    if (key->line == 0) {
      return Missing(std::string(key->name));
    }
  }
  for (const std::string& variable : problem_.variables) {
    const auto start =
        std::find_if(starts_.begin(), starts_.end(),
                     [&](const Start& s) { return s.name == variable; });
    if (start == starts_.end()) {
      return Missing(system_file::StartKey(variable));
    }
    problem_.start.push_back(start->value);
    problem_.typed.start.push_back(start->typed);
  }
  if (accuracy_.line == 0) {
    return Missing(std::string(accuracy_.name));
  }
  if (!(real::LoadReal6(problem_.t_min) < real::LoadReal6(problem_.t_max))) {
    line_ = std::max(t_min_.line, t_max_.line);
    return Error(FileErrorKind::TimesNotIncreasing);
  }
  if (!(real::LoadReal6(problem_.accuracy) > 0.0L)) {
    line_ = accuracy_.line;
    FileError error = Error(FileErrorKind::NotPositive);
    error.field = accuracy_.name;
    error.found = accuracy_.text;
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
