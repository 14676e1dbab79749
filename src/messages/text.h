#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messages/language.h"
#include "messages/message_id.h"

namespace messages {

/// The text of `id` in `language`, as UTF-8. Texts of buttons, menus and
/// labels mark their hot letter as "~X~". Never empty.
std::string_view Text(MessageId id, Language language);

/// The text of `id` in the current language (UTF-8).
std::string_view Text(MessageId id);

/// UTF-8 text as code page 437 bytes, for the desktop and the picture;
/// a character CP437 has no code for becomes "?".
std::string ToCp437(std::string_view utf8);

/// Each line as CP437 bytes (see ToCp437).
std::vector<std::string> ToCp437(const std::vector<std::string>& utf8_lines);

/// The text of `id` in the current language as CP437 bytes.
std::string Cp437Text(MessageId id);

/// The lines of `id` (split at "\n") in the current language as CP437.
std::vector<std::string> Cp437Lines(MessageId id);

}  // namespace messages
