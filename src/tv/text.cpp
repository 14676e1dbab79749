/*
 * Helpers for CP437 byte strings in which tildes mark the hot letter. Cp437 brings source literals
 * into that encoding, CStrLen measures them without the markers, and HotKey and UpperCp437 yield a
 * letter that can be compared regardless of case.
 */
#include "tv/text.h"

#include "charset/cp437.h"

namespace tv {

std::string Cp437(std::string_view utf8) {
  if (auto cp = charset::Utf8ToCp437(utf8)) {
    return *cp;
  }
  // Convert character by character so that one bad character costs one '?'.
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // The lead byte gives the length of the sequence: 0xC3, which starts "ß", means two bytes. A
    // stray continuation byte counts as one, so the loop keeps advancing.
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(utf8[pos]);
    if (b >= 0xF0) {
      len = 4;
    } else if (b >= 0xE0) {
      len = 3;
    } else if (b >= 0xC0) {
      len = 2;
    }
    const auto one = charset::Utf8ToCp437(utf8.substr(pos, len));
    out += one && one->size() == 1 ? *one : std::string("?");
    pos += len;
  }
  return out;
}

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c != '~') {
      ++n;
    }
  }
  return n;
}

unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') {
    return static_cast<unsigned char>(c - 'a' + 'A');
  }
  switch (c) {
    case 0x84:  // ä
      return 0x8E;
    case 0x94:  // ö
      return 0x99;
    case 0x81:  // ü
      return 0x9A;
    default:
      return c;
  }
}

char HotKey(std::string_view text) {
  const auto p = text.find('~');
  // A tilde at the very end has no letter after it and counts as none. "O~K~" gives 'K'.
  if (p == std::string_view::npos || p + 1 >= text.size()) {
    return 0;
  }
  return static_cast<char>(UpperCp437(static_cast<unsigned char>(text[p + 1])));
}

}  // namespace tv
