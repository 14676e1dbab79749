#include "bgi/term/key_parser.h"

#include <array>
#include <charconv>

namespace bgi {

namespace {

constexpr char kEsc = '\x1b';

// A key with xterm's modifier parameter: 1 + a bit set (1 Shift, 2 Alt,
// 4 Ctrl).
PictureEvent ModifiedKeyEvent(PictureKey key, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  return KeyEvent(key, (bits & 1) != 0, (bits & 4) != 0);
}

// The numbers of a CSI parameter text such as "1;5" or "<0;12;7"; a
// missing or overlong number is 0.
std::array<int, 3> Parameters(std::string_view text) {
  std::array<int, 3> values{};
  std::size_t index = 0;
  for (std::size_t pos = 0; pos <= text.size() && index < values.size();) {
    const std::size_t end = std::min(text.find(';', pos), text.size());
    int value = 0;
    const auto [ptr, error] =
        std::from_chars(text.data() + pos, text.data() + end, value);
    values[index++] =
        error == std::errc() && ptr == text.data() + end ? value : 0;
    pos = end + 1;
  }
  return values;
}

// The key of a cursor-type final byte (CSI or SS3), or None.
PictureKey FinalKey(char final_byte) {
  switch (final_byte) {
    case 'A':
      return PictureKey::Up;
    case 'B':
      return PictureKey::Down;
    case 'C':
      return PictureKey::Right;
    case 'D':
      return PictureKey::Left;
    case 'H':
      return PictureKey::Home;
    case 'F':
      return PictureKey::End;
    case 'P':
      return PictureKey::F1;
    default:
      return PictureKey::None;
  }
}

// The key of "CSI n ~".
PictureKey TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return PictureKey::Home;
    case 4:
    case 8:
      return PictureKey::End;
    case 5:
      return PictureKey::PageUp;
    case 6:
      return PictureKey::PageDown;
    case 11:
      return PictureKey::F1;
    default:
      return PictureKey::None;
  }
}

// A complete CSI sequence: `body` between "ESC [" and the final byte.
void DecodeCsi(std::string_view body,
               char final_byte,
               std::vector<PictureEvent>& events) {
  if (!body.empty() && body.front() == '<') {
    // SGR mouse: button;column;row, M for a press, m for a release. Only a
    // press of the left button counts (modifier bits 4, 8, 16 allowed;
    // wheel and other buttons not), and its motion (bit 32) while held: a
    // drag.
    const std::array<int, 3> p = Parameters(body.substr(1));
    if (final_byte == 'M' && (p[0] & ~(4 | 8 | 16 | 32)) == 0 && p[1] > 0 &&
        p[2] > 0) {
      PictureEvent click;
      click.kind = (p[0] & 32) != 0 ? PictureEvent::Kind::Drag
                                    : PictureEvent::Kind::Click;
      click.x = p[1];
      click.y = p[2];
      events.push_back(click);
    }
    return;
  }
  if (!body.empty() && (body.front() < '0' || body.front() > '9') &&
      body.front() != ';') {
    return;  // private replies such as "?62;4c": not keys
  }
  const std::array<int, 3> p = Parameters(body);
  PictureKey key = PictureKey::None;
  if (final_byte == '~') {
    key = TildeKey(p[0]);
  } else if (body.empty() || p[0] == 1) {
    key = FinalKey(final_byte);
  }
  if (key != PictureKey::None) {
    events.push_back(ModifiedKeyEvent(key, p[1]));
  }
}

// The events of "ESC O x" (application cursor and keypad keys).
void DecodeSs3(char c, std::vector<PictureEvent>& events) {
  if (c == 'M') {
    events.push_back(KeyEvent(PictureKey::Enter));
  } else if (c == 'k') {
    events.push_back(CharacterEvent('+'));
  } else if (c == 'm') {
    events.push_back(CharacterEvent('-'));
  } else if (PictureKey key = FinalKey(c); key != PictureKey::None) {
    events.push_back(KeyEvent(key));
  }
}

// Length of the control string (DCS "ESC P", APC "ESC _") at the start of
// `s` up to and including its ST (ESC \ or BEL), or 0 when not complete.
std::size_t ControlStringLength(std::string_view s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (s[i] == '\a') {
      return i + 1;
    }
    if (s[i] == kEsc && i + 1 < s.size()) {
      return s[i + 1] == '\\' ? i + 2 : i + 1;
    }
  }
  return 0;
}

}  // namespace

void TerminalKeyParser::Feed(std::string_view bytes,
                             std::vector<PictureEvent>& events) {
  for (char c : bytes) {
    pending_ += c;
    while (!pending_.empty()) {
      const std::size_t used = ParseOne(events);
      if (used == 0) {
        break;
      }
      pending_.erase(0, used);
    }
    if (pending_.size() > kMaxPending) {
      pending_.clear();
    }
  }
}

void TerminalKeyParser::Flush(std::vector<PictureEvent>& events) {
  if (pending_.size() == 1 && pending_[0] == kEsc) {
    events.push_back(KeyEvent(PictureKey::Escape));
  }
  pending_.clear();
}

std::size_t TerminalKeyParser::ParseOne(std::vector<PictureEvent>& events) {
  const std::string_view s = pending_;
  const char c = s[0];
  if (c != kEsc) {
    if (c == '\r' || c == '\n') {
      events.push_back(KeyEvent(PictureKey::Enter));
    } else if (c == '\x7f' || c == '\b') {
      events.push_back(KeyEvent(PictureKey::Backspace));
    } else if (c >= ' ' && c <= '~') {
      events.push_back(CharacterEvent(c));
    }
    return 1;
  }
  if (s.size() < 2) {
    return 0;
  }
  switch (s[1]) {
    case kEsc:
    case ']':
      events.push_back(KeyEvent(PictureKey::Escape));
      return 2;
    case 'O':
      if (s.size() < 3) {
        return 0;
      }
      DecodeSs3(s[2], events);
      return 3;
    case 'P':
    case '_':
      return ControlStringLength(s);
    case '[':
      break;
    default:
      return 2;  // Alt with a key
  }
  // CSI: parameter and intermediate bytes, then a final byte. The Linux
  // console's F1 is "ESC [ [ A", so a '[' right after the CSI is kept.
  std::size_t i = 2;
  if (i < s.size() && s[i] == '[') {
    ++i;
  }
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) {
    ++i;
  }
  if (i >= s.size()) {
    return 0;
  }
  if (s[i] < 0x40 || s[i] > 0x7E) {
    return i;  // broken sequence: drop what came before the odd byte
  }
  const std::string_view body = s.substr(2, i - 2);
  if (body == "[") {
    // Linux console function keys: "ESC [ [ A" is F1.
    if (s[i] == 'A') {
      events.push_back(KeyEvent(PictureKey::F1));
    }
  } else {
    DecodeCsi(body, s[i], events);
  }
  return i + 1;
}

}  // namespace bgi
