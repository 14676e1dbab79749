#pragma once

// The texts of a bad entry in a parameter list ("k=0.5, a=2"), shared by the
// command line's --param and the desktop's parameter dialog, and of a bad
// helper definition of a system (--def, the system dialog).

#include <string>

#include "formula/parameters.h"
#include "messages/language.h"
#include "messages/message_id.h"
#include "model/definition.h"

namespace messages {

/// The text id of a parameter error.
MessageId ParameterErrorId(formula::ParameterErrorKind kind);

/// One line naming the entry and what is wrong with it, in
/// `language` (UTF-8); the entry's text is taken as UTF-8.
std::string ParameterErrorText(const formula::ParameterError& error,
                               Language language);

/// One line naming the definition and what is wrong with it, in
/// `language` (UTF-8).
std::string DefinitionErrorText(const model::DefinitionError& error,
                                Language language);

}  // namespace messages
