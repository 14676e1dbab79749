#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

/// A named helper expression of a system (minf := 0.5*(1+tanh(x))): its
/// name (a name of model::IsVariableName without primes) and its formula as
/// typed (CP437 bytes).
struct Definition {
  std::string name;
  std::string formula;
  friend bool operator==(const Definition&, const Definition&) = default;
};

/// At most this many definitions in one problem.
inline constexpr int kMaxDefinitions = 32;

using Definitions = std::vector<Definition>;

/// Reads "NAME := FORMULA" or "NAME = FORMULA" (blanks around either part
/// allowed): the name and the formula without surrounding blanks. Nothing
/// when there is no "=", the name is empty, or the formula is empty. The
/// name is not checked further (see compute::CheckDefinitions).
std::optional<Definition> ParseDefinition(std::string_view text);

/// The definitions of a list separated by ";" ("a := x*y; b := a+1"; an
/// empty text or empty items are none), or the first item that is no
/// definition, as typed without surrounding blanks.
struct DefinitionList {
  Definitions definitions;
  std::optional<std::string> bad_item;
};
DefinitionList ParseDefinitionList(std::string_view text);

/// The list as ParseDefinitionList reads it back: "a := x*y; b := a+1".
std::string DefinitionListText(const Definitions& definitions);

/// The rules a definition of a system may break (checked by
/// compute::CheckDefinitions before anything is computed).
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

}  // namespace model
