/*
 * Stands in for a real terminal: output goes into an array of cells, and input comes from a queue
 * of steps that the Push methods fill. ReadEvent takes one step per call, which may deliver an
 * event, run an action or change the size first. Once the queue is empty it returns empty events
 * up to the idle limit and then throws, which breaks out of a loop that would wait for ever.
 */
#include "tv/fake_terminal.h"

#include <cassert>

#include "charset/cp437.h"

namespace tv {

namespace {

// Decodes one UTF-8 sequence at `pos`, advancing it; malformed bytes come
// out as U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos++]);
  int extra = b0 < 0x80    ? 0
              : b0 >= 0xF0 ? 3
              : b0 >= 0xE0 ? 2
              : b0 >= 0xC0 ? 1
                           : -1;
  // A stray continuation byte. It has already been passed over, so the caller's loop still moves
  // on.
  if (extra < 0) {
    return U'\uFFFD';
  }
  // The mask keeps the payload bits of the first byte. For E2 96 91 two bytes follow, the mask is
  // 0x0F, and the value grows from 0x2 over 0x96 to 0x2591.
  char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that does not fit is not consumed; the next call decodes it as the start of a new
    // character.
    if (pos >= s.size() ||
        (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) {
      return U'\uFFFD';
    }
    c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return c;
}

}  // namespace

FakeTerminal::FakeTerminal(int width, int height, bool colors)
    : size_{width, height},
      colors_(colors),
      cells_(static_cast<std::size_t>(width * height)) {}

void FakeTerminal::Write(int x, int y, const Cell* cells, int count) {
  // Output outside the screen is a failure here and is not clipped, so drawing code must clip
  // before it calls.
  assert(y >= 0 && y < size_.y && x >= 0 && x + count <= size_.x);
  for (int i = 0; i < count; ++i) {
    cells_[static_cast<std::size_t>(y * size_.x + x + i)] = cells[i];
  }
}

void FakeTerminal::SetCursor(Point where, bool visible) {
  cursor_ = where;
  cursor_visible_ = visible;
}

TEvent FakeTerminal::ReadEvent(int /*timeout_ms*/) {
  if (script_.empty()) {
    ++empty_reads_total_;
    // Counts the empty reads since the last step, while the total is never reset. With a limit of
    // 1000 the 1001st read throws.
    if (++empty_reads_ > idle_limit_) {
      throw ScriptExhausted();
    }
    return {};
  }
  empty_reads_ = 0;
  // The step leaves the queue before its action runs, so an action can push further steps and sees
  // ScriptDone without itself.
  Step step = std::move(script_.front());
  script_.pop_front();
  if (step.action) {
    step.action();
    return {};
  }
  // A negative width marks a step without a resize. The size changes here, when the step is
  // played, so whoever handles the event already finds the new size and a blank screen.
  if (step.resize.x >= 0) {
    size_ = step.resize;
    cells_.assign(static_cast<std::size_t>(size_.x * size_.y), Cell{});
  }
  return step.event;
}

void FakeTerminal::Push(const TEvent& event) {
  script_.push_back({event, nullptr});
}

void FakeTerminal::PushKey(std::uint16_t key_code) {
  Push(KeyDown(key_code));
}

void FakeTerminal::PushText(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    Push(CharDown(DecodeUtf8(utf8, pos)));
  }
}

void FakeTerminal::PushAlt(char letter) {
  PushKey(GetAltCode(letter));
}

void FakeTerminal::PushClick(int x, int y, bool double_click) {
  Push(Mouse(evMouseDown, {x, y}, double_click));
  Push(Mouse(evMouseUp, {x, y}));
}

void FakeTerminal::PushAction(std::function<void()> action) {
  script_.push_back({TEvent{}, std::move(action)});
}

void FakeTerminal::PushResize(int width, int height) {
  TEvent e;
  e.what = evResize;
  script_.push_back({e, nullptr, Point{width, height}});
}

const Cell& FakeTerminal::At(int x, int y) const {
  assert(x >= 0 && x < size_.x && y >= 0 && y < size_.y);
  return cells_[static_cast<std::size_t>(y * size_.x + x)];
}

std::string FakeTerminal::Row(int y) const {
  return Text(0, y, size_.x);
}

std::string FakeTerminal::Text(int x, int y, int width) const {
  std::string out;
  // Stops at the right edge, so the result can have fewer than `width` characters.
  for (int i = x; i < x + width && i < size_.x; ++i) {
    charset::AppendUtf8(out, At(i, y).ch);
  }
  return out;
}

std::string FakeTerminal::ToString() const {
  std::string out;
  for (int y = 0; y < size_.y; ++y) {
    if (y > 0) {
      out += '\n';
    }
    out += Row(y);
  }
  return out;
}

}  // namespace tv
