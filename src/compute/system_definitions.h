#pragma once

// The rules for the named helper definitions of a system, checked before
// anything is computed so that a wrong one is named in one line.

#include <optional>
#include <string>

#include "model/ode_problem.h"

namespace compute {

using model::DefinitionError;
using model::DefinitionErrorKind;

/// The first definition of `problem` that breaks a rule above, in order.
/// Other faults of a definition's formula (syntax, unknown names) are left
/// to CompileSystem. Names compare without regard to case.
std::optional<DefinitionError> CheckDefinitions(
    const model::OdeProblem& problem);

}  // namespace compute
