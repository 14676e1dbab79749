/*
 * Shows a list of texts in columns and tracks one focused item. Keys and clicks are turned into an
 * index that goes through FocusItem, which clamps it, scrolls and reports a change; Enter and
 * double clicks go to ItemSelected. Scrolling is by whole columns, so top_ stays a multiple of the
 * row count.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/palette.h"

namespace tv {

TListViewer::TListViewer(const Rect& bounds, int columns)
    : TView(bounds), columns_(std::max(columns, 1)) {
  options |= ofSelectable;
}

int TListViewer::ColumnWidth() const {
  return std::max(Size().x / columns_, 1);
}

void TListViewer::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  focused_ = 0;
  top_ = 0;
  DrawView();
  // Called directly because FocusItem(0) would see no change of index. -1 tells subclasses that
  // the list is empty.
  FocusChanged(items_.empty() ? -1 : 0);
}

void TListViewer::FocusItem(int index) {
  if (items_.empty()) {
    return;
  }
  index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
  const int rows = Rows();
  const int page = rows * columns_;
  if (index < top_) {
    top_ = index / rows * rows;
  } else if (index >= top_ + page) {
    // Puts the item's column last on the page. With 5 rows, 2 columns and top_ 0, index 12 gives
    // (2 - 1) * 5 = 5, so items 5 to 14 are shown.
    top_ = (index / rows - (columns_ - 1)) * rows;
  }
  const bool changed = index != focused_;
  focused_ = index;
  DrawView();
  if (changed) {
    FocusChanged(index);
  }
}

void TListViewer::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  canvas.Fill(GetExtent(), U' ', p.list_normal);
  const int rows = Rows();
  const int width = ColumnWidth();
  const bool active = GetState(sfSelected) && Focused();
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows; ++r) {
      // Items run down a column first: with 5 rows and top_ 5, column 1, row 2 shows item 12.
      const int i = top_ + c * rows + r;
      if (i >= static_cast<int>(items_.size())) {
        break;
      }
      std::uint8_t color = p.list_normal;
      if (i == focused_) {
        color = active ? p.list_focused : p.list_selected;
        canvas.Fill(Rect(c * width, r, (c + 1) * width, r + 1), U' ', color);
      }
      canvas.Text(c * width + 1, r, items_[static_cast<std::size_t>(i)], color,
                  width - 1);
    }
  }
  const int cursor_col = (focused_ - top_) / rows;
  SetCursor(cursor_col * width + 1, (focused_ - top_) % rows);
}

void TListViewer::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    const Point p = MakeLocal(event.mouse.where);
    const int i = top_ + (p.x / ColumnWidth()) * Rows() + p.y;
    ClearEvent(event);
    // A click below the last item is consumed but leaves the focus where it was.
    if (i < static_cast<int>(items_.size())) {
      FocusItem(i);
      if (event.mouse.double_click) {
        ItemSelected(i);
      }
    }
    return;
  }
  if (event.what != evKeyDown || items_.empty()) {
    return;
  }
  const int rows = Rows();
  int target = focused_;
  switch (event.key.key_code) {
    case kbUp:
      target -= 1;
      break;
    case kbDown:
      target += 1;
      break;
    case kbLeft:
      // One column to the side is a full column of items away. With a single column the target
      // stays put, yet the key is still consumed.
      target -= columns_ > 1 ? rows : 0;
      break;
    case kbRight:
      target += columns_ > 1 ? rows : 0;
      break;
    case kbPgUp:
      target -= rows * columns_;
      break;
    case kbPgDn:
      target += rows * columns_;
      break;
    case kbHome:
      target = 0;
      break;
    case kbEnd:
      target = static_cast<int>(items_.size()) - 1;
      break;
    case kbEnter:
      // An Enter that ItemSelected does not use stays in the event for other views.
      if (ItemSelected(focused_)) {
        ClearEvent(event);
      }
      return;
    default:
      return;
  }
  // Targets may lie outside the list here, for example -1 after Up on the first item; FocusItem
  // clamps them.
  FocusItem(target);
  ClearEvent(event);
}

}  // namespace tv
