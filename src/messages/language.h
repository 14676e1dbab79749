#pragma once

#include <optional>
#include <string_view>

namespace messages {

/// The languages of the user's texts. German is the default.
enum class Language { German, English };

/// The language a name selects: "de" or "en" (as given to --lang or in
/// DGLPLOT_LANG); nothing for any other name.
std::optional<Language> ParseLanguage(std::string_view name);

/// The language DGLPLOT_LANG selects; German when it is unset, empty or
/// names no known language. LANG and LC_* are not consulted: the program
/// speaks German unless asked otherwise. The program reads it once, in
/// main, and hands the language to whatever makes a text.
Language LanguageFromEnvironment();

}  // namespace messages
