#pragma once

// The rules for the named helper definitions of a system, checked before
// anything is computed so that a wrong one is named in one line.

#include <optional>
#include <string>

#include "model/ode_problem.h"

namespace compute {

enum class DefinitionErrorKind {
  BadName,           ///< not a letter, then letters, digits or "_" (≤ 16)
  ReservedName,      ///< t, pi or the name of a function
  ShadowsVariable,   ///< the name of a variable of the system
  ShadowsParameter,  ///< the name of a parameter of the system
  DefinedTwice,      ///< a name given to two definitions
  UsesItself,        ///< its formula names itself
  UsesLater,         ///< its formula names a definition after it (`other`)
  TooMany,           ///< more than model::kMaxDefinitions
};

/// What is wrong with definition `index` (0-based) named `name`; `other`
/// is the later definition a UsesLater names.
struct DefinitionError {
  DefinitionErrorKind kind = DefinitionErrorKind::BadName;
  int index = 0;
  std::string name;
  std::string other;
  friend bool operator==(const DefinitionError&,
                         const DefinitionError&) = default;
};

/// The first definition of `problem` that breaks a rule above, in order.
/// Other faults of a definition's formula (syntax, unknown names) are left
/// to CompileSystem. Names compare without regard to case.
std::optional<DefinitionError> CheckDefinitions(
    const model::OdeProblem& problem);

}  // namespace compute
