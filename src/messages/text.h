#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/language.h"
#include "messages/message_id.h"

namespace messages {

/// The value of one named placeholder of a message: "{file}" in the text
/// is replaced by the value given for "file". A value goes in as it is and
/// is never read as a placeholder, so "{" in a text found in a file stays.
struct Arg {
  /// `name` is a string literal ("file", "line").
  Arg(const char* arg_name, std::string_view text)
      : name(arg_name), value(text) {}
  Arg(const char* arg_name, long long number)
      : name(arg_name), value(std::to_string(number)) {}
  Arg(const char* arg_name, int number)
      : Arg(arg_name, static_cast<long long>(number)) {}

  const char* name;
  std::string value;  ///< UTF-8
};

/// The text of `id` in `language`, as UTF-8, with its placeholders
/// ("{name}") filled from `args`; "{{" and "}}" stand for single braces.
/// Texts of buttons, menus and labels mark their hot letter as "~X~".
/// Every placeholder of the text must have an argument; more are ignored.
std::string Format(MessageId id, Language language, std::span<const Arg> args);

/// The same with the arguments written out: {{"file", path}, {"line", 3}}.
std::string Format(MessageId id,
                   Language language,
                   std::initializer_list<Arg> args);

/// Format as CP437 bytes, for the desktop and the picture.
std::string Cp437Format(MessageId id,
                        Language language,
                        std::initializer_list<Arg> args);

/// The text of `id` in `language`, as UTF-8, for a text without
/// placeholders. Never empty.
std::string_view Text(MessageId id, Language language);

/// UTF-8 text as code page 437 bytes, for the desktop and the picture;
/// a character CP437 has no code for becomes "?".
std::string ToCp437(std::string_view utf8);

/// Each line as CP437 bytes (see ToCp437).
std::vector<std::string> ToCp437(const std::vector<std::string>& utf8_lines);

/// The text of `id` in `language` as CP437 bytes.
std::string Cp437Text(MessageId id, Language language);

/// The lines of `text` (split at "\n") as CP437.
std::vector<std::string> Cp437Lines(std::string_view utf8_text);

/// The lines of `id` (split at "\n") in `language` as CP437.
std::vector<std::string> Cp437Lines(MessageId id, Language language);

}  // namespace messages
