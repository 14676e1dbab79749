#include "cli/typed_values.h"

#include <iomanip>
#include <sstream>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "messages/text.h"
#include "model/problem.h"
#include "real/conversion.h"

namespace cli {

using messages::Format;
using messages::MessageId;
using messages::Text;

std::optional<std::string> OptionValue(const ParsedArgs& parsed,
                                       std::string_view name) {
  auto value = parsed.options.find(std::string(name));
  if (value == parsed.options.end()) {
    return std::nullopt;
  }
  return value->second;
}

int InputError(std::ostream& err,
               std::string_view reason,
               messages::Language language) {
  err << Format(MessageId::CliInputError, language, {{"reason", reason}})
      << '\n';
  return kExitDataError;
}

std::string ShortNumber(const real::Real6& number) {
  std::ostringstream text;
  text << std::setprecision(12) << real::LoadReal6(number);
  return text.str();
}

std::optional<int> ReadCp437(const std::string& typed,
                             std::string& text,
                             std::ostream& err,
                             messages::Language language) {
  std::optional<std::string> cp437 = charset::Utf8ToCp437(typed);
  if (!cp437) {
    return InputError(
        err,
        Format(MessageId::CliFormulaNotCp437, language, {{"formula", typed}}),
        language);
  }
  text = std::move(*cp437);
  return std::nullopt;
}

std::optional<int> ReadFormula(const std::optional<std::string>& typed,
                               std::string& formula,
                               std::ostream& err,
                               messages::Language language) {
  if (!typed) {
    return std::nullopt;
  }
  std::string cp437;
  if (auto exit = ReadCp437(*typed, cp437, err, language)) {
    return exit;
  }
  if (cp437.size() > model::kMaxFormulaLength) {
    return InputError(err, Text(MessageId::CliFormulaTooLong, language),
                      language);
  }
  formula = std::move(cp437);
  return std::nullopt;
}

std::optional<int> ReadNumber(const std::optional<std::string>& typed,
                              std::string_view name,
                              real::Real6& number,
                              std::ostream& err,
                              messages::Language language,
                              model::TypedDouble* binary64) {
  if (!typed) {
    return std::nullopt;
  }
  real::ConvStatus status;
  real::StrToReal(*typed, number, status);
  if (!status.conv_ok) {
    const bool in_syntax = real::ScanReal(*typed).stop == 0;
    return InputError(err,
                      Format(in_syntax ? MessageId::CliNumberOutOfRange
                                       : MessageId::CliNotANumber,
                             language, {{"field", name}, {"found", *typed}}),
                      language);
  }
  if (binary64 != nullptr) {
    *binary64 = real::NearestDouble(*typed);
  }
  return std::nullopt;
}

std::optional<int> ReadNumbers(std::initializer_list<TypedNumber> numbers,
                               std::ostream& err,
                               messages::Language language) {
  for (const TypedNumber& number : numbers) {
    if (auto exit = ReadNumber(number.typed, number.name, number.number, err,
                               language, number.binary64)) {
      return exit;
    }
  }
  return std::nullopt;
}

}  // namespace cli
