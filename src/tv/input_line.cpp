/*
 * Edits one line of text held as one byte per character, with a cursor, a selection range and a
 * horizontal scroll offset. HandleEvent changes the text and cursor, then AdjustFirst scrolls so
 * that the cursor stays visible, and DrawView repaints. Code that moves cur_pos_ has to be
 * followed by AdjustFirst, since that also places the screen cursor.
 */
#include "tv/input_line.h"

#include <algorithm>

#include "tv/palette.h"

namespace tv {

TInputLine::TInputLine(const Rect& bounds, int max_len)
    : TView(bounds), max_len_(max_len) {
  options |= ofSelectable;
}

void TInputLine::SetDataText(const std::string& text) {
  data_ = text.substr(0, static_cast<std::size_t>(std::max(max_len_, 0)));
  SelectAll(true);
}

// Selecting puts the cursor at the end of the text, deselecting at its start. The scroll offset
// restarts at 0 and AdjustFirst moves it only as far as the cursor requires.
void TInputLine::SelectAll(bool enable) {
  const int len = static_cast<int>(data_.size());
  sel_start_ = 0;
  sel_end_ = enable ? len : 0;
  cur_pos_ = enable ? len : 0;
  first_pos_ = 0;
  AdjustFirst();
  DrawView();
}

void TInputLine::AdjustFirst() {
  // Keep the cursor inside the visible part (columns 1 .. width-1).
  const int room = Size().x - 2;
  first_pos_ = std::min(first_pos_, cur_pos_);
  // With width 10, room is 8: a cursor at 12 pulls first_pos_ from 0 to 4 and lands in column 9.
  first_pos_ = std::max(first_pos_, cur_pos_ - room);
  first_pos_ = std::max(first_pos_, 0);
  SetCursor(1 + cur_pos_ - first_pos_, 0);
}

void TInputLine::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & sfSelected) {
    SelectAll(enable);
    // This nested call skips the branch, as its flags lack sfSelected, so the recursion ends after
    // one level.
    SetState(sfCursorVis, enable);
  }
}

void TInputLine::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  const int w = Size().x;
  canvas.Fill(GetExtent(), U' ', p.input_normal);
  const int len = static_cast<int>(data_.size());
  const bool show_selection = GetState(sfSelected);
  // Text fills columns 1 to w - 2; column 0 and column w - 1 are kept free for the scroll arrows.
  for (int i = first_pos_; i < len && i - first_pos_ < w - 2; ++i) {
    const bool sel = show_selection && i >= sel_start_ && i < sel_end_;
    canvas.PutCp(1 + i - first_pos_, 0,
                 static_cast<unsigned char>(data_[static_cast<std::size_t>(i)]),
                 sel ? p.input_selected : p.input_normal);
  }
  if (first_pos_ > 0) {
    canvas.PutCp(0, 0, 0x11, p.input_arrows);
  }
  if (len - first_pos_ > w - 2) {
    canvas.PutCp(w - 1, 0, 0x10, p.input_arrows);
  }
}

void TInputLine::DeleteSelection() {
  if (HasSelection()) {
    data_.erase(static_cast<std::size_t>(sel_start_),
                static_cast<std::size_t>(sel_end_ - sel_start_));
    cur_pos_ = sel_start_;
  }
  // Reset even without a selection, so callers can rely on an empty range afterwards.
  sel_start_ = sel_end_ = 0;
}

void TInputLine::InsertChar(char c) {
  DeleteSelection();
  // Measured after the deletion, so a full line whose text is selected still accepts a character.
  // Overwriting inside the text works at full length too; otherwise a character beyond max_len_ is
  // dropped.
  const int len = static_cast<int>(data_.size());
  if (overwrite_ && cur_pos_ < len) {
    data_[static_cast<std::size_t>(cur_pos_)] = c;
    ++cur_pos_;
  } else if (len < max_len_) {
    data_.insert(data_.begin() + cur_pos_, c);
    ++cur_pos_;
  }
}

void TInputLine::HandleEvent(TEvent& event) {
  if (!GetState(sfSelected)) {
    return;
  }
  if (event.what == evMouseDown) {
    const int x = MakeLocal(event.mouse.where).x;
    if (event.mouse.double_click) {
      SelectAll(true);
    } else {
      sel_start_ = sel_end_ = 0;
      // Column 1 shows the character at first_pos_: with first_pos_ 4, a click in column 3 gives
      // position 6. The clamp covers clicks on the arrows and past the end.
      cur_pos_ =
          std::clamp(first_pos_ + x - 1, 0, static_cast<int>(data_.size()));
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    const std::uint16_t key = event.key.key_code;
    const int len = static_cast<int>(data_.size());
    bool handled = true;
    switch (key) {
      case kbLeft:
        cur_pos_ = std::max(cur_pos_ - 1, 0);
        sel_start_ = sel_end_ = 0;
        break;
      case kbRight:
        cur_pos_ = std::min(cur_pos_ + 1, len);
        sel_start_ = sel_end_ = 0;
        break;
      case kbHome:
        cur_pos_ = 0;
        sel_start_ = sel_end_ = 0;
        break;
      case kbEnd:
        cur_pos_ = len;
        sel_start_ = sel_end_ = 0;
        break;
      case kbBack:
        if (HasSelection()) {
          DeleteSelection();
        } else if (cur_pos_ > 0) {
          data_.erase(static_cast<std::size_t>(--cur_pos_), 1);
        }
        break;
      case kbDel:
        if (HasSelection()) {
          DeleteSelection();
        } else if (cur_pos_ < len) {
          data_.erase(static_cast<std::size_t>(cur_pos_), 1);
        }
        break;
      case kbIns:
        overwrite_ = !overwrite_;
        break;
      default:
        // Typed characters: only those with a CP437 code (scan code 0).
        handled =
            key != kbNoKey && (key >> 8) == 0 && event.key.CharCode() >= 0x20;
        if (handled) {
          InsertChar(static_cast<char>(event.key.CharCode()));
        }
        break;
    }
    if (!handled) {
      // The event stays uncleared, so other views can still use it; THistory gets its Down key
      // this way.
      return;
    }
    ClearEvent(event);
  } else {
    return;
  }
  AdjustFirst();
  SetState(sfCursorIns, overwrite_);
  DrawView();
}

}  // namespace tv
