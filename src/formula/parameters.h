#pragma once

// Named parameters: values a formula may use by name (k*y with k = 0.5).
// A parameter compiles to the constant of its value, so a formula with
// parameters gives exactly the code of the same formula with the numbers
// typed in, and a name without a value stays an unknown function.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/parameter.h"

namespace formula {

using model::kMaxParameters;
using model::Parameter;
using model::Parameters;

/// Longest parameter name: the compiler tells names apart by their first six
/// letters, so a longer one could not be told from its first six.
inline constexpr int kMaxParameterNameLength = 6;

/// Which names a parameter may take.
enum class ParameterNames {
  /// The single equation's: 1..kMaxParameterNameLength letters, not x, y,
  /// t or the name of one of its functions.
  Letters,
  /// Those of systems: a name of model::IsVariableName without primes (a
  /// letter, then letters, digits or "_", at most 16), not x, y or a name
  /// the named grammar reserves (t, pi, the functions of systems).
  System,
};

enum class ParameterErrorKind {
  MissingValue,   ///< no "=" (or nothing before it)
  BadName,        ///< not 1..6 letters (ParameterNames::Letters)
  ReservedName,   ///< x, y, t or the name of a function
  DuplicateName,  ///< the same name (in any case) twice
  BadValue,       ///< the value does not convert to a number
  TooMany,        ///< more than kMaxParameters
  BadSystemName,  ///< no name of ParameterNames::System
};

/// What is wrong with one entry of a parameter list: the entry's text as
/// given (without surrounding blanks) and its 1-based number in the list.
struct ParameterError {
  ParameterErrorKind kind = ParameterErrorKind::MissingValue;
  std::string entry;
  int number = 0;
  friend bool operator==(const ParameterError&,
                         const ParameterError&) = default;
};

/// True when `a` and `b` name the same parameter (case ignored).
bool SameParameterName(std::string_view a, std::string_view b);

/// The index of `name` in `parameters`, or nothing.
std::optional<int> FindParameter(const Parameters& parameters,
                                 std::string_view name);

/// Adds one assignment "NAME=VALUE" (blanks around either part allowed),
/// its value as a Real6 and as the text's nearest binary64 (typed), as
/// entry `number` of a list to `parameters`, its name checked by the rule
/// of `names`; on error `parameters` is unchanged.
std::optional<ParameterError> AddParameter(
    Parameters& parameters,
    std::string_view assignment,
    int number,
    ParameterNames names = ParameterNames::Letters);

/// Reads a list of assignments separated by commas or semicolons, such as
/// "k=0.5, a=2" (an empty text is no parameter). Numbers use a decimal
/// point, as everywhere in the program. Names by the rule of `names`.
std::variant<Parameters, ParameterError> ParseParameterList(
    std::string_view text,
    ParameterNames names = ParameterNames::Letters);

}  // namespace formula
