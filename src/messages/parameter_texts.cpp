#include "messages/parameter_texts.h"

#include "messages/text.h"

namespace messages {

MessageId ParameterErrorId(formula::ParameterErrorKind kind) {
  using Kind = formula::ParameterErrorKind;
  switch (kind) {
    case Kind::MissingValue:
      return MessageId::ParameterMissingValue;
    case Kind::BadName:
      return MessageId::ParameterBadName;
    case Kind::ReservedName:
      return MessageId::ParameterReservedName;
    case Kind::DuplicateName:
      return MessageId::ParameterDuplicateName;
    case Kind::BadValue:
      return MessageId::ParameterBadValue;
    case Kind::TooMany:
      return MessageId::ParameterTooMany;
  }
  return MessageId::ParameterMissingValue;
}

std::string ParameterErrorText(const formula::ParameterError& error) {
  return Format(
      ParameterErrorId(error.kind),
      {{"number", std::to_string(error.number)}, {"entry", error.entry}});
}

}  // namespace messages
