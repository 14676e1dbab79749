#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace real {

/// The Unicode character that code page 437 byte `code` stands for (all 256
/// codes; 0x00..0x1F and 0x7F are the graphic characters of the PC screen).
char32_t Cp437ToUnicode(std::uint8_t code);

/// The CP437 byte of a Unicode character, or nothing when it has none.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

/// A CP437 byte string as UTF-8, for the terminal.
std::string Cp437ToUtf8(std::string_view cp437);

/// UTF-8 text as CP437 bytes, or nothing when a character has no CP437 code
/// or the UTF-8 is malformed (never silently changed).
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace real
