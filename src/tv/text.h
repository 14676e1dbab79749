#pragma once

#include <string>
#include <string_view>

namespace tv {

/// Program texts are CP437 byte strings. Converts a UTF-8 literal of the
/// source to CP437; a character without a CP437 code becomes '?'.
std::string Cp437(std::string_view utf8);

/// Display width of a text with tilde-marked hot letters ("~O~K" is 2).
int CStrLen(std::string_view text);

/// The upper-case hot letter of a tilde-marked text, 0 when it has none.
char HotKey(std::string_view text);

/// Upper case of a CP437 character, for hot-letter comparisons (ASCII and
/// the German umlauts).
unsigned char UpperCp437(unsigned char c);

}  // namespace tv
