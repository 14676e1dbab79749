#pragma once

#include <cstdint>

#include "tv/geometry.h"

namespace tv {

// Event classes (TEvent::what).
inline constexpr std::uint16_t evNothing = 0x0000;
inline constexpr std::uint16_t evMouseDown = 0x0001;
inline constexpr std::uint16_t evMouseUp = 0x0002;
inline constexpr std::uint16_t evMouseMove = 0x0004;
inline constexpr std::uint16_t evMouse = 0x0007;
inline constexpr std::uint16_t evKeyDown = 0x0010;
inline constexpr std::uint16_t evCommand = 0x0100;
inline constexpr std::uint16_t evBroadcast = 0x0200;
/// The terminal changed its size; handled by the application only.
inline constexpr std::uint16_t evResize = 0x1000;

// Key codes: PC keyboard codes, scan code in the high byte and character in
// the low byte. A typed character has scan code 0 and its CP437 code in the
// low byte (see KeyEvent).
inline constexpr std::uint16_t kbNoKey = 0x0000;
inline constexpr std::uint16_t kbEsc = 0x011B;
inline constexpr std::uint16_t kbBack = 0x0E08;
inline constexpr std::uint16_t kbTab = 0x0F09;
inline constexpr std::uint16_t kbShiftTab = 0x0F00;
inline constexpr std::uint16_t kbEnter = 0x1C0D;
inline constexpr std::uint16_t kbF1 = 0x3B00;
inline constexpr std::uint16_t kbF10 = 0x4400;
inline constexpr std::uint16_t kbHome = 0x4700;
inline constexpr std::uint16_t kbUp = 0x4800;
inline constexpr std::uint16_t kbPgUp = 0x4900;
inline constexpr std::uint16_t kbLeft = 0x4B00;
inline constexpr std::uint16_t kbRight = 0x4D00;
inline constexpr std::uint16_t kbEnd = 0x4F00;
inline constexpr std::uint16_t kbDown = 0x5000;
inline constexpr std::uint16_t kbPgDn = 0x5100;
inline constexpr std::uint16_t kbIns = 0x5200;
inline constexpr std::uint16_t kbDel = 0x5300;
inline constexpr std::uint16_t kbAltX = 0x2D00;

// Commands (TEvent::message.command).
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
inline constexpr std::uint16_t cmDefault = 14;
// Broadcasts used inside the framework.
inline constexpr std::uint16_t cmReceivedFocus = 50;
inline constexpr std::uint16_t cmReleasedFocus = 51;

struct MouseEvent {
  Point where;  ///< screen coordinates
  bool double_click = false;
};

struct KeyEvent {
  /// PC key code; for a typed character its CP437 code (scan code 0), or
  /// kbNoKey when the character has no CP437 code.
  std::uint16_t key_code = kbNoKey;
  /// The typed Unicode character, 0 for function and cursor keys.
  char32_t ch = 0;
  std::uint8_t CharCode() const { return key_code & 0xFF; }
};

struct MessageEvent {
  std::uint16_t command = 0;
  void* info = nullptr;
};

struct TEvent {
  std::uint16_t what = evNothing;
  MouseEvent mouse;
  KeyEvent key;
  MessageEvent message;
};

/// The Alt key code of a letter or digit (kbNoKey for other characters).
std::uint16_t GetAltCode(char c);
/// The upper-case letter or digit of an Alt key code, 0 when it is none.
char GetAltChar(std::uint16_t key_code);

/// Event builders, handy for scripts and tests.
TEvent KeyDown(std::uint16_t key_code);
/// A typed character (Unicode).
TEvent CharDown(char32_t ch);
TEvent Command(std::uint16_t command, std::uint16_t what = evCommand);
TEvent Mouse(std::uint16_t what, Point where, bool double_click = false);

}  // namespace tv
