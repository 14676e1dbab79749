#pragma once

// The values typed on the command line as the problem's fields: read as the
// input dialog converts its fields, each failure one line naming the field
// (exit kExitDataError).

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "messages/language.h"
#include "model/parameter.h"
#include "real/real6.h"

namespace cli {

/// The value given for the option `name` (its long name), or nothing.
std::optional<std::string> OptionValue(const ParsedArgs& parsed,
                                       std::string_view name);

/// Writes the input error "Eingabefehler: `reason`" (in the user's language) to
/// `err` and returns kExitDataError.
int InputError(std::ostream& err,
               std::string_view reason,
               messages::Language language);

/// `number` in at most 12 significant digits, for messages.
std::string ShortNumber(const real::Real6& number);

/// A typed formula, equation or event (UTF-8) as CP437 into `text`. An exit
/// code (kExitDataError, one line naming the text) when a character of it is
/// not in CP437 (x×2), as ReadFormula refuses one.
std::optional<int> ReadCp437(const std::string& typed,
                             std::string& text,
                             std::ostream& err,
                             messages::Language language);

/// A typed formula (UTF-8) as CP437 into `formula`; nothing typed leaves it.
/// An exit code when it is not CP437 or longer than kMaxFormulaLength.
std::optional<int> ReadFormula(const std::optional<std::string>& typed,
                               std::string& formula,
                               std::ostream& err,
                               messages::Language language);

/// A typed number into `number` (named `name` in the message) and, when
/// `binary64` is given, its text's nearest binary64 into it (for a system);
/// nothing typed leaves both. An exit code when it is no number or beyond
/// the Real6 range.
std::optional<int> ReadNumber(const std::optional<std::string>& typed,
                              std::string_view name,
                              real::Real6& number,
                              std::ostream& err,
                              messages::Language language,
                              model::TypedDouble* binary64 = nullptr);

/// A number typed on the command line and the field it goes to.
struct TypedNumber {
  const std::optional<std::string>& typed;
  std::string_view name;  ///< as the problem's dialog names the field
  real::Real6& number;
  model::TypedDouble* binary64 = nullptr;  ///< a system's, or none
};

/// ReadNumber for each of `numbers` in order; the exit code of the first
/// that is bad (the fields before it are set).
std::optional<int> ReadNumbers(std::initializer_list<TypedNumber> numbers,
                               std::ostream& err,
                               messages::Language language);

}  // namespace cli
