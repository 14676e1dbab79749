#include "files/system_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <charconv>

#include "files/real_text.h"
#include "files/system_file_keys.h"
#include "model/problem.h"
#include "model/trim.h"
#include "real/number_text.h"

namespace files {

namespace {

constexpr char kLineEnd = '\n';

// Called only inside assert, so it has no caller when NDEBUG is defined; the attribute keeps that
// build free of a warning.
[[maybe_unused]] bool HoldsControlBytes(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      return true;
    }
  }
  return false;
}

// True when `name` reads back as a key of the file for `problem` (the
// file matches its keys by case).
bool IsKeyName(const model::SystemProblem& problem, std::string_view name) {
  using namespace system_file;
  if (name == kTMinKey || name == kTMaxKey || name == kAccuracyKey ||
      name == kMethodKey) {
    return true;
  }
  return std::any_of(
      problem.variables.begin(), problem.variables.end(),
      [&](const std::string& variable) { return StartKey(variable) == name; });
}

std::string WithCase(std::string name, int (*change)(int)) {
  for (char& c : name) {
    c = static_cast<char>(change(static_cast<unsigned char>(c)));
  }
  return name;
}

// A parameter named as a key ("e", "t0", "x0", "method") would read back as
// that key; the formulas see names without regard to case, so such a name
// is written in capitals (or, where that is a key too, in small letters).
std::string WrittenName(const model::SystemProblem& problem,
                        const std::string& name) {
  if (!IsKeyName(problem, name)) {
    return name;
  }
  std::string upper = WithCase(name, std::toupper);
  return IsKeyName(problem, upper) ? WithCase(name, std::tolower) : upper;
}

// A number as the file keeps it: the dialog's text of the 6-byte real, or,
// for a number typed with more digits than that holds, the shortest text
// that reads back as the same binary64.
std::string NumberText(const real::Real6& value,
                       const model::TypedDouble& typed) {
  if (!typed || *typed == real::DecimalDouble(value)) {
    return ShortRealText(value);
  }
  std::array<char, 32> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), *typed);
  assert(error == std::errc{});
  return std::string(digits.data(), end);
}

}  // namespace

bool IsSystemText(std::string_view bytes) {
  if (!bytes.starts_with(kSystemFileHeader)) {
    return false;
  }
  // What follows the header decides: "# dglplot systems" leaves "s" and is refused, while blanks,
  // a line end or nothing at all are accepted. The reader passes a line already cut from its end,
  // so the last case matters.
  const std::string_view rest = bytes.substr(kSystemFileHeader.size());
  const std::size_t end = rest.find_first_not_of(" \t");
  return end == std::string_view::npos || rest[end] == '\r' ||
         rest[end] == '\n';
}

bool IsSystemFile(const std::string& path) {
  std::string bytes;
  return !ReadFileBytes(path, bytes) && IsSystemText(bytes);
}

std::string SystemText(const model::SystemProblem& problem) {
  assert(problem.formulas.size() == problem.variables.size());
  assert(problem.start.size() == problem.variables.size());
  using namespace system_file;
  std::string text = std::string(kSystemFileHeader) + kLineEnd;
  const auto number_line = [&](std::string_view key, const real::Real6& value,
                               const model::TypedDouble& typed) {
    text += std::string(key) + " = " + NumberText(value, typed) + kLineEnd;
  };
  for (std::size_t i = 0; i < problem.variables.size(); ++i) {
    const std::string& formula = problem.formulas[i];
    assert(!HoldsControlBytes(formula));
    assert(formula.size() <= model::kMaxFormulaLength);
    text += EquationKey(problem.variables[i]) + " = " +
            std::string(model::Trim(formula)) + kLineEnd;
  }
  number_line(kTMinKey, problem.t_min, problem.typed.t_min);
  number_line(kTMaxKey, problem.t_max, problem.typed.t_max);
  for (std::size_t i = 0; i < problem.variables.size(); ++i) {
    number_line(StartKey(problem.variables[i]), problem.start[i],
                problem.TypedStart(i));
  }
  number_line(kAccuracyKey, problem.accuracy, problem.typed.accuracy);
  // The default method is not written, so that a file of the default
  // system reads as it always did.
  if (problem.method != model::Method::Dopri5) {
    text += std::string(kMethodKey) + " = " +
            std::string(model::MethodName(problem.method)) + kLineEnd;
  }
  for (const model::Parameter& parameter : problem.parameters) {
    number_line(WrittenName(problem, parameter.name), parameter.value,
                parameter.typed);
  }
  for (const model::Definition& definition : problem.definitions) {
    assert(!HoldsControlBytes(definition.formula));
    text += definition.name + " := " + definition.formula + kLineEnd;
  }
  return text;
}

std::optional<FileError> ReadSystemFile(const std::string& path,
                                        model::SystemProblem& problem,
                                        ReadableFiles accepted) {
  std::string bytes;
  if (std::optional<FileError> error = ReadFileBytes(path, bytes, accepted)) {
    return error;
  }
  return ParseSystem(bytes, path, problem);
}

std::optional<FileError> LoadSystem(model::SystemProblem& problem,
                                    const std::string& path) {
  // Tested first because ReadSystemFile reports a missing file as an error, and here it is none.
  if (!FileExists(path)) {
    model::SetSystemDefaults(problem);
    return std::nullopt;
  }
  std::optional<FileError> error = ReadSystemFile(path, problem);
  // A failed read leaves `problem` as the caller had it, so the defaults must be set explicitly.
  if (error) {
    model::SetSystemDefaults(problem);
  }
  return error;
}

std::optional<FileError> SaveSystem(const model::SystemProblem& problem,
                                    const std::string& path) {
  return WriteFileAtomically(path, SystemText(problem));
}

}  // namespace files
