#include "formula/parameters.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formula/named_formula.h"
#include "model/names.h"
#include "model/trim.h"
#include "real/conversion.h"

namespace formula {

namespace {

// Names a parameter may not take: the variables and the functions of the
// language (as the compiler sees them: upper case, first six letters).
constexpr std::array<std::string_view, 15> kReservedNames = {
    "X",  "Y",   "T",   "SIN",  "COS",  "TAN", "ARCTAN", "EXP",
    "LN", "LOG", "SQR", "SQRT", "FRAC", "INT", "ABS",
};

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string UpperCase(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 may give.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

std::optional<ParameterErrorKind> SystemNameProblem(std::string_view name) {
  if (!model::IsVariableName(name, false)) {
    return ParameterErrorKind::BadSystemName;
  }
  // IsReservedName knows t, pi and the functions but not x and y, so these two are tested here.
  if (IsReservedName(name) || SameParameterName(name, "x") ||
      SameParameterName(name, "y")) {
    return ParameterErrorKind::ReservedName;
  }
  return std::nullopt;
}

std::optional<ParameterErrorKind> NameProblem(std::string_view name,
                                              ParameterNames names) {
  if (names == ParameterNames::System) {
    return SystemNameProblem(name);
  }
  if (name.empty() || name.size() > kMaxParameterNameLength ||
      !std::all_of(name.begin(), name.end(), IsLetter)) {
    return ParameterErrorKind::BadName;
  }
  // kReservedNames is in upper case and compared exactly, so the name is folded first: "Sin"
  // becomes "SIN" and is found.
  const std::string upper = UpperCase(name);
  if (std::find(kReservedNames.begin(), kReservedNames.end(), upper) !=
      kReservedNames.end()) {
    return ParameterErrorKind::ReservedName;
  }
  return std::nullopt;
}

}  // namespace

bool SameParameterName(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

std::optional<int> FindParameter(const Parameters& parameters,
                                 std::string_view name) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (SameParameterName(parameters[i].name, name)) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::optional<ParameterError> AddParameter(Parameters& parameters,
                                           std::string_view assignment,
                                           int number,
                                           ParameterNames names) {
  const std::string_view entry = model::Trim(assignment, " ");
  auto error = [&](ParameterErrorKind kind) {
    return ParameterError{kind, std::string(entry), number};
  };
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return error(ParameterErrorKind::MissingValue);
  }
  const std::string_view name = model::Trim(entry.substr(0, equals), " ");
  if (auto problem = NameProblem(name, names)) {
    return error(*problem);
  }
  if (FindParameter(parameters, name)) {
    return error(ParameterErrorKind::DuplicateName);
  }
  real::Real6 value;
  real::ConvStatus status;
  real::StrToReal(model::Trim(entry.substr(equals + 1), " "), value, status);
  if (!status.conv_ok) {
    return error(ParameterErrorKind::BadValue);
  }
  if (parameters.size() >= kMaxParameters) {
    return error(ParameterErrorKind::TooMany);
  }
  // A system computes with the text's nearest binary64.
  parameters.push_back(
      {std::string(name), value,
       real::NearestDouble(model::Trim(entry.substr(equals + 1), " "))});
  return std::nullopt;
}

std::variant<Parameters, ParameterError> ParseParameterList(
    std::string_view text,
    ParameterNames names) {
  Parameters parameters;
  // Without this exit a blank text would reach AddParameter and fail with MissingValue.
  if (model::Trim(text, " ").empty()) {
    return parameters;
  }
  int number = 1;
  for (;;) {
    // A comma always separates, even between digits: "k=0,5" becomes "k=0" and "5", and entry 2
    // fails with MissingValue.
    const std::size_t separator = text.find_first_of(",;");
    if (auto error = AddParameter(parameters, text.substr(0, separator), number,
                                  names)) {
      return *error;
    }
    // Tested after the piece is added, so the last entry is read too. A trailing separator leaves
    // an empty piece: "k=1," fails at entry 2 with MissingValue.
    if (separator == std::string_view::npos) {
      return parameters;
    }
    text.remove_prefix(separator + 1);
    ++number;
  }
}

}  // namespace formula
