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
    case Kind::BadSystemName:
      return MessageId::ParameterBadSystemName;
  }
  // Reached only by a value that matches none of the cases; the function still has to return an
  // id.
  return MessageId::ParameterMissingValue;
}

std::string ParameterErrorText(const formula::ParameterError& error,
                               Language language) {
  return Format(
      ParameterErrorId(error.kind), language,
      {{"number", std::to_string(error.number)}, {"entry", error.entry}});
}

std::string DefinitionErrorText(const model::DefinitionError& error,
                                Language language) {
  using Kind = model::DefinitionErrorKind;
  MessageId id = MessageId::DefinitionBadName;
  switch (error.kind) {
    case Kind::BadName:
      id = MessageId::DefinitionBadName;
      break;
    case Kind::ReservedName:
      id = MessageId::DefinitionReservedName;
      break;
    case Kind::ShadowsVariable:
      id = MessageId::DefinitionShadowsVariable;
      break;
    case Kind::ShadowsParameter:
      id = MessageId::DefinitionShadowsParameter;
      break;
    case Kind::DefinedTwice:
      id = MessageId::DefinitionDefinedTwice;
      break;
    case Kind::UsesItself:
      id = MessageId::DefinitionUsesItself;
      break;
    case Kind::UsesLater:
      id = MessageId::DefinitionUsesLater;
      break;
    case Kind::TooMany:
      id = MessageId::DefinitionTooMany;
      break;
  }
  return Format(id, language, {{"name", error.name}, {"other", error.other}});
}

}  // namespace messages
