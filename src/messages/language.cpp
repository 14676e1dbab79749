/*
 * Keeps the one current language of the process. The first call of CurrentLanguage takes it from
 * DGLPLOT_LANG unless SetCurrentLanguage was called before; after that, changes to the variable
 * have no effect.
 */
#include "messages/language.h"

#include <cstdlib>

namespace messages {

namespace {

// The process-wide choice; empty until chosen or first read.
std::optional<Language>& ChosenLanguage() {
  // Created on first use, so the order of static initialisation does not matter.
  static std::optional<Language> chosen;
  return chosen;
}

}  // namespace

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

Language CurrentLanguage() {
  std::optional<Language>& chosen = ChosenLanguage();
  if (!chosen) {
    chosen = LanguageFromEnvironment();
  }
  return *chosen;
}

void SetCurrentLanguage(Language language) {
  ChosenLanguage() = language;
}

}  // namespace messages
