/*
 * Converts between characters and PC key codes and builds the events that terminals and test
 * scripts deliver. Both directions of the Alt conversion read the same scan code tables, so a code
 * made from a letter or digit converts back to it. The builders start from an empty event and fill
 * in just the part that belongs to its class.
 */
#include "tv/event.h"

#include <cctype>
#include <string_view>

#include "charset/cp437.h"

namespace tv {
namespace {

// Scan codes of the letter keys A..Z and of the digit row 1..9, 0 with Alt.
constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
    0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
    0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::string_view kDigitRow = "1234567890";
constexpr std::uint8_t kFirstAltDigit = 0x78;

}  // namespace

// Puts the scan code in the high byte and leaves the low byte 0: 'x' becomes 'X', index 23, scan
// code 0x2D, and so 0x2D00, which is kbAltX.
std::uint16_t GetAltCode(char c) {
  const unsigned char u =
      static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') {
    return static_cast<std::uint16_t>(kLetterScan[u - 'A'] << 8);
  }
  // The position in the row is the offset from the first scan code: '1' gives 0x7800 and '0', at
  // position 9, gives 0x8100.
  const auto digit = kDigitRow.find(static_cast<char>(u));
  if (digit != std::string_view::npos) {
    return static_cast<std::uint16_t>((kFirstAltDigit + digit) << 8);
  }
  return kbNoKey;
}

char GetAltChar(std::uint16_t key_code) {
  // A low byte other than 0 means that the key carries a character, as kbEsc (0x011B) does, so it
  // is no Alt code.
  if (key_code == kbNoKey || (key_code & 0xFF) != 0) {
    return 0;
  }
  const std::uint8_t scan = key_code >> 8;
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == scan) {
      return static_cast<char>('A' + i);
    }
  }
  if (scan >= kFirstAltDigit && scan < kFirstAltDigit + kDigitRow.size()) {
    return kDigitRow[scan - kFirstAltDigit];
  }
  return 0;
}

TEvent KeyDown(std::uint16_t key_code) {
  TEvent e;
  e.what = evKeyDown;
  e.key.key_code = key_code;
  return e;
}

TEvent CharDown(char32_t ch) {
  TEvent e;
  e.what = evKeyDown;
  e.key.ch = ch;
  const auto code = charset::UnicodeToCp437(ch);
  e.key.key_code = code ? *code : kbNoKey;
  return e;
}

TEvent Command(std::uint16_t command, std::uint16_t what) {
  TEvent e;
  e.what = what;
  e.message.command = command;
  return e;
}

TEvent Mouse(std::uint16_t what, Point where, bool double_click) {
  TEvent e;
  e.what = what;
  e.mouse.where = where;
  e.mouse.double_click = double_click;
  return e;
}

}  // namespace tv
