#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace charset {

/// Appends code point `c` (at most U+10FFFF) to `out` as UTF-8, in one to
/// four bytes.
void AppendUtf8(std::string& out, char32_t c);

/// The Unicode character that code page 437 byte `code` shows on the PC
/// screen (all 256 codes): 0x01..0x1F and 0x7F are its graphic characters
/// (☺ ☻ ♥ … ▼, ⌂), and 0x00 is shown as a blank (U+0020).
char32_t Cp437ToUnicode(std::uint8_t code);

/// The CP437 byte of a Unicode character, or nothing when it has none. The
/// ASCII range U+0000..U+007F (controls included) maps to itself; the
/// graphic characters of 0x01..0x1F and 0x7F map back to those codes.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

/// A CP437 byte string as UTF-8, for the terminal. Round-trips through
/// Utf8ToCp437 for every byte except 0x00 (which comes back as 0x20).
std::string Cp437ToUtf8(std::string_view cp437);

/// UTF-8 text as CP437 bytes, or nothing when a character has no CP437 code
/// or the UTF-8 is malformed (never silently changed).
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace charset
