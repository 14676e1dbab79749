#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

class TButton;

/// A framed, movable group with a title and a close box. Tab and Shift-Tab
/// move the focus in insertion order and wrap.
class TWindow : public TGroup {
 public:
  /// `title` is CP437.
  TWindow(const Rect& bounds, std::string_view title);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;

  /// Closes a non-modal window (removed now, deleted after the event); a
  /// modal one ends with cmCancel.
  virtual void Close();

  std::string title;

 protected:
  /// True when the window is the current view of its owner.
  bool Active() const;

 private:
  void DragMove(Point grab);
};

/// A grey window for controls. Esc and the close box end it with cmCancel;
/// cmOK, cmCancel, cmYes and cmNo end it with themselves; Enter presses the
/// default button (the focused button, else the bfDefault one).
class TDialog : public TWindow {
 public:
  TDialog(const Rect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;

  /// The button Enter presses now, or null.
  TButton* DefaultButton() const;
};

}  // namespace tv
