#include "messages/language.h"

#include <cstdlib>

namespace messages {

std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "de") {
    return Language::German;
  }
  if (name == "en") {
    return Language::English;
  }
  return std::nullopt;
}

Language LanguageFromEnvironment() {
  const char* value = std::getenv("DGLPLOT_LANG");
  if (value == nullptr) {
    return Language::German;
  }
  // An unknown name, such as "EN", counts as German, like an unset variable.
  return ParseLanguage(value).value_or(Language::German);
}

}  // namespace messages
