/*
 * Turns text such as "a := 1; b = 2" into name and formula pairs and back. ParseDefinitionList
 * cuts the text at semicolons and hands each trimmed, non-empty item to ParseDefinition;
 * DefinitionListText joins the pairs again.
 */
#include "model/definition.h"

#include "model/trim.h"

namespace model {

std::optional<Definition> ParseDefinition(std::string_view text) {
  // The first equals sign splits the item; later ones stay in the formula.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view name = text.substr(0, equals);
  // "a := b" and "a = b" both assign.
  if (!name.empty() && name.back() == ':') {
    name.remove_suffix(1);
  }
  name = Trim(name);
  const std::string_view formula = Trim(text.substr(equals + 1));
  if (name.empty() || formula.empty()) {
    return std::nullopt;
  }
  return Definition{std::string(name), std::string(formula)};
}

DefinitionList ParseDefinitionList(std::string_view text) {
  DefinitionList list;
  while (true) {
    const std::size_t semicolon = text.find(';');
    const std::string_view item = Trim(text.substr(0, semicolon));
    if (!item.empty()) {
      std::optional<Definition> definition = ParseDefinition(item);
      if (!definition) {
        // Definitions before the bad item stay in the list; those after it are not read.
        list.bad_item = std::string(item);
        return list;
      }
      list.definitions.push_back(std::move(*definition));
    }
    if (semicolon == std::string_view::npos) {
      return list;
    }
    text.remove_prefix(semicolon + 1);
  }
}

// Writes ":=" for each pair, so a list parsed from "a = b" comes back as "a := b".
std::string DefinitionListText(const Definitions& definitions) {
  std::string text;
  for (const Definition& definition : definitions) {
    text += text.empty() ? "" : "; ";
    text += definition.name + " := " + definition.formula;
  }
  return text;
}

}  // namespace model
