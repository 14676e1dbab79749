/*
 * Draws buttons, static text and labels, and turns keys and clicks into commands or a change of
 * focus. Buttons and labels share MatchesHotKey, which weighs a key against the owner's current
 * phase, so that a typed letter goes to the focused view before it can act as a shortcut. A button
 * reports its press through the event queue or straight to its owner; a label only selects the
 * control it is linked to.
 */
#include "tv/controls.h"

#include "tv/palette.h"
#include "tv/text.h"
#include "tv/window.h"

namespace tv {
namespace {

constexpr char kCenterMark = 3;
constexpr char kLineBreak = 13;

// True when the key is the hot letter of `text`: Alt + letter always, the
// letter alone when the view itself is focused or the focused view has
// passed the key on.
bool MatchesHotKey(const TEvent& event, std::string_view text, Phase phase) {
  const char hot = HotKey(text);
  // A text without a hot letter must stop here, because further down the zero could equal that of
  // a key without a letter.
  if (hot == 0) {
    return false;
  }
  if (GetAltChar(event.key.key_code) == hot) {
    return true;
  }
  const std::uint16_t code = event.key.key_code;
  // A plain character has a zero high byte, unlike the extended keys. For example 'k' (0x6B) is
  // raised to 'K' (0x4B) before the comparison. In the pre-process phase the letter is left alone,
  // or an input line could never receive it.
  return phase != Phase::kPreProcess && code != kbNoKey && (code >> 8) == 0 &&
         static_cast<char>(UpperCp437(event.key.CharCode())) == hot;
}

// A view without an owner counts as focused, so it accepts plain letters too.
Phase OwnerPhase(const TView& view) {
  return view.owner() != nullptr ? view.owner()->phase() : Phase::kFocused;
}

}  // namespace

// ---------------------------------------------------------------- TButton

TButton::TButton(const Rect& bounds,
                 std::string_view title,
                 std::uint16_t command,
                 std::uint16_t flags)
    : TView(bounds), title_(title), command_(command), flags_(flags) {
  // Post-processing lets the button see keys that the focused view has left unused.
  options |= ofSelectable | ofPostProcess;
}

bool TButton::IsDefaultNow() const {
  const auto* dialog = dynamic_cast<const TDialog*>(owner());
  return dialog != nullptr && dialog->DefaultButton() == this;
}

void TButton::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  const Point s = Size();
  const int body = s.x - 1;  // the last column holds the shadow
  std::uint8_t color = p.button_normal;
  // The order sets the priority: disabled hides focus, and focus hides the default colour.
  if (GetState(sfDisabled)) {
    color = p.button_disabled;
  } else if (GetState(sfSelected) && Focused()) {
    color = p.button_selected;
  } else if (IsDefaultNow()) {
    color = p.button_default;
  }
  for (int y = 0; y < s.y - 1; ++y) {
    canvas.Fill(Rect(0, y, body, y + 1), U' ', color);
    // The half block 0xDC starts the right shadow halfway down the first row; the bottom shadow
    // starts at column 1, so the whole shadow looks shifted right and down.
    canvas.PutCp(body, y, y == 0 ? 0xDC : 0xDB, p.button_shadow);
  }
  // The face has one row less than the view: height 2 gives row 0, height 4 gives row 1 of 0 to 2.
  const int text_y = (s.y - 2) / 2;
  const int w = CStrLen(title_);
  canvas.HotText(std::max((body - w) / 2, 0), text_y, title_, color,
                 GetState(sfDisabled) ? color : p.button_hot);
  if (IsMonochrome() && GetState(sfSelected) && Focused()) {
    // Without colours the focus shows as arrows at the ends.
    canvas.PutCp(0, text_y, 0x10, color);
    canvas.PutCp(body - 1, text_y, 0x11, color);
  }
  canvas.Put(0, s.y - 1, U' ', p.button_shadow);
  for (int x = 1; x < s.x; ++x) {
    canvas.PutCp(x, s.y - 1, 0xDF, p.button_shadow);
  }
}

void TButton::Press() {
  // A broadcast is handled by the owner before Press returns, whereas a command waits in the
  // queue. `info` points to this button, so it must still exist when a receiver uses it.
  if (flags_ & bfBroadcast) {
    if (owner() != nullptr) {
      TEvent e = Command(command_, evBroadcast);
      e.message.info = this;
      owner()->HandleEvent(e);
    }
  } else {
    TEvent e = Command(command_);
    e.message.info = this;
    PutEvent(e);
  }
}

void TButton::HandleEvent(TEvent& event) {
  if (GetState(sfDisabled)) {
    return;
  }
  if (event.what == evMouseDown) {
    ClearEvent(event);
    // Pressed when the button is released over it.
    for (;;) {
      TEvent e;
      // The button reads all input itself until the release; moves and empty waits just go round
      // again. Letting go outside the button presses nothing.
      GetEvent(e);
      if (e.what == evMouseUp) {
        if (MouseInView(e.mouse.where)) {
          Press();
        }
        return;
      }
      // A key or command ends the tracking without a press and goes back to the queue for the
      // normal loop.
      if (e.what == evKeyDown || e.what == evCommand) {
        PutEvent(e);
        return;
      }
    }
  }
  if (event.what != evKeyDown) {
    return;
  }
  const Phase phase = OwnerPhase(*this);
  // Space counts only when the button itself has the focus; one left over by another view must not
  // press it.
  const bool focused_space =
      phase == Phase::kFocused && event.key.key_code == ' ';
  if (focused_space || MatchesHotKey(event, title_, phase)) {
    ClearEvent(event);
    if (!GetState(sfSelected) && (options & ofSelectable)) {
      Select();
    }
    Press();
  }
}

// ---------------------------------------------------------------- TStaticText

TStaticText::TStaticText(const Rect& bounds, std::string_view static_text)
    : TView(bounds), text(static_text) {}

std::vector<std::string> TStaticText::Layout(std::string_view text, int width) {
  std::vector<std::string> lines;
  // With no width the cut below would be zero and the paragraph would never get shorter.
  if (width <= 0) {
    return lines;
  }
  std::size_t start = 0;
  // `<=` gives an empty text one empty line, and a break at the very end a last empty line.
  while (start <= text.size()) {
    std::size_t end = text.find(kLineBreak, start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view para = text.substr(start, end - start);
    bool center = false;
    // The mark is taken off before wrapping, so it uses no column, and it centres every line the
    // paragraph wraps into.
    if (!para.empty() && para[0] == kCenterMark) {
      center = true;
      para.remove_prefix(1);
    }
    // Wrap at the last blank that fits; a word longer than the line is cut.
    do {
      std::string_view line = para;
      if (static_cast<int>(para.size()) > width) {
        // One character more than the width is searched, so a word that just fills the line stays
        // whole: at width 5, "abcde f" is cut at 5. A blank at 0 would cut nothing, so the full
        // width is taken instead.
        const auto blank = para.substr(0, static_cast<std::size_t>(width) + 1)
                               .find_last_of(' ');
        const std::size_t cut = blank == std::string_view::npos || blank == 0
                                    ? static_cast<std::size_t>(width)
                                    : blank;
        line = para.substr(0, cut);
        para.remove_prefix(cut);
        while (!para.empty() && para[0] == ' ') {
          para.remove_prefix(1);
        }
      } else {
        para = {};
      }
      std::string out(line);
      if (center) {
        // An odd column goes to the right: "ab" in 9 columns gets 3 blanks before it.
        const int pad = (width - static_cast<int>(line.size())) / 2;
        out.insert(0, static_cast<std::size_t>(std::max(pad, 0)), ' ');
      }
      lines.push_back(std::move(out));
    } while (!para.empty());
    if (end == text.size()) {
      break;
    }
    start = end + 1;
  }
  return lines;
}

void TStaticText::Draw(Canvas& canvas) {
  const std::uint8_t color = CurrentPalette().static_text;
  canvas.Fill(GetExtent(), U' ', color);
  const auto lines = Layout(text, Size().x);
  for (int y = 0; y < Size().y && y < static_cast<int>(lines.size()); ++y) {
    canvas.Text(0, y, lines[static_cast<std::size_t>(y)], color, Size().x);
  }
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(const Rect& bounds, std::string_view label_text, TView* link)
    : TStaticText(bounds, label_text), link_(link) {
  // Both passes are needed: Alt + letter is taken before the focused view, the plain letter only
  // after it.
  options |= ofPreProcess | ofPostProcess;
}

void TLabel::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  const bool lit = link_ != nullptr && link_->Focused();
  const std::uint8_t color = lit ? p.label_selected : p.label_normal;
  canvas.Fill(GetExtent(), U' ', color);
  canvas.HotText(1, 0, text, color, p.label_hot);
}

void TLabel::HandleEvent(TEvent& event) {
  // The event stays uncleared, so another view can still use it.
  if (link_ == nullptr || link_->GetState(sfDisabled)) {
    return;
  }
  if (event.what == evMouseDown) {
    ClearEvent(event);
    link_->Select();
    return;
  }
  if (event.what == evKeyDown &&
      MatchesHotKey(event, text, OwnerPhase(*this))) {
    ClearEvent(event);
    link_->Select();
  }
}

}  // namespace tv
