/*
 * Walks the definitions in order and returns the first broken rule, or nothing if all hold. For
 * each one the count is checked first, then its name, then its formula, which is compiled against
 * the names accepted so far. A definition's name joins the symbol table only after it has passed,
 * so a use of itself or of a later one shows up as an unknown name, which ForwardUse then looks
 * up.
 */
#include "compute/system_definitions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "formula/named_formula.h"
#include "model/names.h"

namespace compute {

namespace {

bool IsNameCharacter(char c) {
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ||
         c == '\'';
}

// The name that ends before 1-based `position` of `text`: the compiler
// reports an unknown name at the character after it.
std::string_view NameBefore(std::string_view text, int position) {
  // For "b+1" with position 2 the end is 1 and the name is "b". The clamps keep position 0 or one
  // past the text within bounds; the result may then be empty.
  std::size_t end = std::min(
      text.size(), static_cast<std::size_t>(std::max(position - 1, 0)));
  std::size_t begin = end;
  while (begin > 0 && IsNameCharacter(text[begin - 1])) {
    --begin;
  }
  return text.substr(begin, end - begin);
}

std::optional<DefinitionErrorKind> NameProblem(const model::OdeProblem& problem,
                                               std::size_t index) {
  const std::string& name = problem.definitions[index].name;
  // The first check that applies decides the kind, so a name that breaks several rules is reported
  // for the earliest one here.
  if (!model::IsVariableName(name, false)) {
    return DefinitionErrorKind::BadName;
  }
  if (formula::IsReservedName(name)) {
    return DefinitionErrorKind::ReservedName;
  }
  if (problem.IndexOf(name)) {
    return DefinitionErrorKind::ShadowsVariable;
  }
  for (const model::Parameter& parameter : problem.parameters) {
    if (model::SameName(parameter.name, name)) {
      return DefinitionErrorKind::ShadowsParameter;
    }
  }
  // Only earlier definitions are searched, so of two equal names the later one is blamed.
  for (std::size_t j = 0; j < index; ++j) {
    if (model::SameName(problem.definitions[j].name, name)) {
      return DefinitionErrorKind::DefinedTwice;
    }
  }
  return std::nullopt;
}

// The definition at or after `index` that definition `index` names where
// its compilation (against the definitions before it) stopped, if any.
std::optional<DefinitionError> ForwardUse(const model::OdeProblem& problem,
                                          const formula::SymbolTable& symbols,
                                          std::size_t index) {
  const model::Definition& definition = problem.definitions[index];
  const formula::CompileResult compiled =
      formula::CompileNamedFormula(definition.formula, symbols);
  if (compiled.ok() ||
      compiled.error->kind != formula::CompileErrorKind::UnknownFunction) {
    return std::nullopt;
  }
  const std::string_view used =
      NameBefore(definition.formula, compiled.error->position);
  // Earlier names are in `symbols` and would have compiled, so the search can begin at the
  // definition itself.
  for (std::size_t j = index; j < problem.definitions.size(); ++j) {
    if (model::SameName(problem.definitions[j].name, used)) {
      return DefinitionError{j == index ? DefinitionErrorKind::UsesItself
                                        : DefinitionErrorKind::UsesLater,
                             static_cast<int>(index), definition.name,
                             problem.definitions[j].name};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DefinitionError> CheckDefinitions(
    const model::OdeProblem& problem) {
  formula::SymbolTable symbols;
  symbols.variables = problem.variables;
  for (const model::Parameter& parameter : problem.parameters) {
    symbols.parameters.push_back(parameter.name);
  }
  for (std::size_t k = 0; k < problem.definitions.size(); ++k) {
    const model::Definition& definition = problem.definitions[k];
    // Checked inside the loop, so a fault in a definition within the limit is reported before the
    // excess.
    if (k >= static_cast<std::size_t>(model::kMaxDefinitions)) {
      return DefinitionError{DefinitionErrorKind::TooMany,
                             static_cast<int>(k),
                             definition.name,
                             {}};
    }
    if (auto kind = NameProblem(problem, k)) {
      return DefinitionError{*kind, static_cast<int>(k), definition.name, {}};
    }
    if (auto error = ForwardUse(problem, symbols, k)) {
      return error;
    }
    symbols.definitions.push_back(definition.name);
  }
  return std::nullopt;
}

}  // namespace compute
