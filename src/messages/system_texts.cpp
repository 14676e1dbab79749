#include "messages/system_texts.h"

#include "charset/cp437.h"
#include "messages/text.h"
#include "model/system_problem.h"

namespace messages {

namespace {

using Kind = formula::SystemEquationErrorKind;

MessageId ErrorId(Kind kind) {
  switch (kind) {
    case Kind::NoEquation:
      return MessageId::SystemNoEquation;
    case Kind::TooMany:
      return MessageId::SystemTooManyEquations;
    case Kind::BadName:
      return MessageId::SystemBadVariableName;
    case Kind::ReservedName:
      return MessageId::SystemReservedVariable;
    case Kind::DuplicateName:
      return MessageId::SystemDuplicateVariable;
    case Kind::ParameterName:
      return MessageId::SystemVariableIsParameter;
    case Kind::EmptyFormula:
      return MessageId::SystemEmptyFormula;
  }
  return MessageId::SystemNoEquation;
}

}  // namespace

std::string EquationLabel(std::string_view name, Language language) {
  return Cp437Format(MessageId::SystemEquationLabel, language,
                     {{"name", charset::Cp437ToUtf8(name)}});
}

std::string StartLabel(std::string_view name, Language language) {
  return Cp437Format(MessageId::SystemStartLabel, language,
                     {{"name", charset::Cp437ToUtf8(name)}});
}

std::string SystemEquationErrorText(const formula::SystemEquationError& error,
                                    Language language) {
  return Format(ErrorId(error.kind), language,
                {{"number", error.index + 1},
                 {"name", charset::Cp437ToUtf8(error.name)},
                 {"maximum", model::kMaxOdeEquations}});
}

std::string StartMissingText(int index,
                             std::string_view name,
                             Language language) {
  return Format(MessageId::SystemStartMissing, language,
                {{"number", index + 1}, {"name", charset::Cp437ToUtf8(name)}});
}

}  // namespace messages
