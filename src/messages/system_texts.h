#pragma once

// The texts of the equations of a system as the System dialog shows them:
// the labels of an equation's line and what is wrong with the equations.

#include <string>
#include <string_view>

#include "formula/system_equations.h"
#include "messages/language.h"

namespace messages {

/// "dNAME/dt =", the label of the equation of `name` (CP437 like the name).
std::string EquationLabel(std::string_view name, Language language);

/// "NAME0 =", the label of its start value (CP437 like the name).
std::string StartLabel(std::string_view name, Language language);

/// One line naming the equation (numbered from 1) and what is wrong with
/// it, in `language` (UTF-8; the name is taken as CP437).
std::string SystemEquationErrorText(const formula::SystemEquationError& error,
                                    Language language);

/// One line: the start value of equation `index` (0-based), whose variable
/// is `name`, is missing (UTF-8; the name is taken as CP437).
std::string StartMissingText(int index,
                             std::string_view name,
                             Language language);

}  // namespace messages
