#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

/// A scrolling list of CP437 texts in one or more columns (filled column by
/// column). Cursor keys, Home/End and PgUp/PgDn move the focused item; a
/// click focuses, a double click or Enter selects.
class TListViewer : public TView {
 public:
  TListViewer(const Rect& bounds, int columns);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;

  void SetItems(std::vector<std::string> items);
  const std::vector<std::string>& items() const { return items_; }
  int focused() const { return focused_; }
  void FocusItem(int index);

 protected:
  /// Called when the focused item changes.
  virtual void FocusChanged(int /*index*/) {}
  /// Called on Enter or a double click; returns true when it used the key.
  virtual bool ItemSelected(int /*index*/) { return false; }

 private:
  int Rows() const { return std::max(Size().y, 1); }
  int ColumnWidth() const;

  std::vector<std::string> items_;
  int columns_;
  int focused_ = 0;
  int top_ = 0;
};

}  // namespace tv
