/*
 * Draws framed windows, lets the mouse move and close them, and adds the keys and commands of
 * dialogs. An event reaches TDialog::HandleEvent, which passes it first to TWindow::HandleEvent;
 * that takes clicks on the top row and hands the rest to TGroup. Whoever uses an event clears it
 * to evNothing, so the tests after each base call see just what is left over. Closing takes one of
 * two paths: a modal window ends its loop, while another is removed from its owner and handed to
 * the application for deletion later.
 */
#include "tv/window.h"

#include "tv/application.h"
#include "tv/controls.h"
#include "tv/palette.h"

namespace tv {
namespace {

// Frame characters: single line for passive windows, double for the active.
struct FrameChars {
  // kSingle and kDouble fill these by position, so the field order must match the order of their
  // characters.
  char32_t h, v, tl, tr, bl, br;
};
constexpr FrameChars kSingle = {U'\u2500', U'\u2502', U'\u250C',
                                U'\u2510', U'\u2514', U'\u2518'};
constexpr FrameChars kDouble = {U'\u2550', U'\u2551', U'\u2554',
                                U'\u2557', U'\u255A', U'\u255D'};
constexpr int kCloseBoxX = 2;  // "[■]" at columns 2..4 of the top row

}  // namespace

TWindow::TWindow(const Rect& bounds, std::string_view window_title)
    : TGroup(bounds), title(window_title) {
  // With ofSelectable set, inserting the window into a group also makes it that group's current
  // view.
  options |= ofSelectable | ofTopSelect;
  SetState(sfShadow, true);
}

// A window without an owner counts as active, since there is no sibling that could be current
// instead.
bool TWindow::Active() const {
  return owner() == nullptr || owner()->current() == this;
}

void TWindow::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  const Point s = Size();
  const bool active = Active();
  const FrameChars& f = active ? kDouble : kSingle;
  const std::uint8_t frame = active ? p.frame_active : p.frame_passive;
  canvas.Fill(GetExtent(), U' ', p.dialog_interior);
  for (int x = 1; x < s.x - 1; ++x) {
    canvas.Put(x, 0, f.h, frame);
    canvas.Put(x, s.y - 1, f.h, frame);
  }
  for (int y = 1; y < s.y - 1; ++y) {
    canvas.Put(0, y, f.v, frame);
    canvas.Put(s.x - 1, y, f.v, frame);
  }
  canvas.Put(0, 0, f.tl, frame);
  canvas.Put(s.x - 1, 0, f.tr, frame);
  canvas.Put(0, s.y - 1, f.bl, frame);
  canvas.Put(s.x - 1, s.y - 1, f.br, frame);
  if (!title.empty()) {
    const int room = s.x - 10;
    // The title is cut so that it starts at column 5 or later in a window wide enough for text.
    // With a width of 40 and 35 characters, room and w are 30 and x is 5, so the text fills
    // columns 5..34 with blanks at 4 and 35.
    const int w = std::min(static_cast<int>(title.size()), std::max(room, 0));
    const int x = (s.x - w) / 2;
    canvas.Put(x - 1, 0, U' ', frame);
    canvas.Text(x, 0, title, frame, w);
    canvas.Put(x + w, 0, U' ', frame);
  }
  // This comes after the title because a title of full length puts its left blank on column 4,
  // where the closing bracket belongs.
  if (active) {
    canvas.Put(kCloseBoxX, 0, U'[', frame);
    canvas.Put(kCloseBoxX + 1, 0, U'\u25A0', p.frame_icon);
    canvas.Put(kCloseBoxX + 2, 0, U']', frame);
  }
  // The children come last; drawn earlier, they would be wiped out by the interior fill.
  TGroup::Draw(canvas);
}

// Runs its own event loop until the button is released. `grab` is the clicked point in window
// coordinates and stays fixed, so the same cell of the title row remains under the mouse.
void TWindow::DragMove(Point grab) {
  // Follow the mouse until the button is released; the window stays inside
  // its owner at least with its title row.
  for (;;) {
    TEvent e;
    GetEvent(e);
    if (e.what == evMouseUp) {
      return;
    }
    if (e.what != evMouseMove && e.what != evMouseDown) {
      // A key or command ends the drag and is put back, so that the regular loop handles it
      // instead of it being lost here.
      if (e.what == evKeyDown || e.what == evCommand) {
        PutEvent(e);
        return;
      }
      continue;
    }
    if (owner() == nullptr) {
      return;
    }
    // MoveTo needs the owner's coordinates. A mouse at (30, 10) in the owner with a grab of (5, 0)
    // puts the window's corner at (25, 10).
    const Point in_owner = owner()->MakeLocal(e.mouse.where);
    const Point limit = owner()->Size();
    int x = in_owner.x - grab.x;
    int y = in_owner.y - grab.y;
    // Keeps three columns reachable at either side: a window 40 wide in an owner 80 wide may have
    // x from -37 to 77. The inner max keeps the upper bound from going negative in a tiny owner.
    x = std::clamp(x, -Size().x + 3, std::max(limit.x - 3, 0));
    y = std::clamp(y, 0, std::max(limit.y - 1, 0));
    MoveTo(x, y);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    const Point p = MakeLocal(event.mouse.where);
    if (p.y == 0) {
      // Draw shows the box on an active window alone, so in a passive one these columns drag like
      // the rest of the title row.
      if (Active() && p.x >= kCloseBoxX && p.x <= kCloseBoxX + 2) {
        ClearEvent(event);
        // The command is queued rather than Close() called here; it is acted on when it comes back
        // to the cmClose branch below.
        PutEvent(Command(cmClose));
        return;
      }
      ClearEvent(event);
      DragMove(p);
      return;
    }
  }
  // The children go first, so a view that uses Tab itself and clears the event keeps the focus
  // from moving.
  TGroup::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.key.key_code == kbTab || event.key.key_code == kbShiftTab) {
      FocusNext(event.key.key_code == kbTab);
      ClearEvent(event);
    }
  } else if (event.what == evCommand && event.message.command == cmClose) {
    ClearEvent(event);
    Close();
  }
}

void TWindow::Close() {
  if (GetState(sfModal)) {
    EndModal(cmCancel);
    return;
  }
  // Valid may refuse the closing, in which case the window stays where it is.
  if (!Valid(cmClose) || owner() == nullptr) {
    return;
  }
  // Remove gives back a pointer just when the owner owned the window; for an unowned one `self` is
  // null and its holder still has to delete it.
  std::unique_ptr<TView> self = owner()->Remove(this);
  if (self != nullptr && TApplication::Current() != nullptr) {
    // Deletion has to wait because this object's handlers are still on the call stack.
    TApplication::Current()->DestroyLater(std::move(self));
  } else {
    // Without an event loop nobody may touch the window again; keep it
    // alive rather than delete it under its own handler.
    static_cast<void>(self.release());
  }
}

// ---------------------------------------------------------------- TDialog

TDialog::TDialog(const Rect& bounds, std::string_view dialog_title)
    : TWindow(bounds, dialog_title) {}

// A focused button wins over the bfDefault one. Otherwise the first enabled bfDefault button in
// the order of children() is taken; a null current() fails the cast and leads to the same search.
TButton* TDialog::DefaultButton() const {
  if (auto* focused = dynamic_cast<TButton*>(current())) {
    return focused;
  }
  for (TView* v : children()) {
    auto* b = dynamic_cast<TButton*>(v);
    if (b != nullptr && (b->flags() & bfDefault) && !b->GetState(sfDisabled)) {
      return b;
    }
  }
  return nullptr;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.key.key_code == kbEsc) {
      ClearEvent(event);
      Close();
    } else if (event.key.key_code == kbEnter) {
      // Without a button to press, Enter stays uncleared for whoever sees the event next.
      if (TButton* b = DefaultButton()) {
        ClearEvent(event);
        b->Press();
      }
    }
  } else if (event.what == evCommand && GetState(sfModal)) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        EndModal(event.message.command);
        ClearEvent(event);
        break;
      default:
        break;
    }
  }
}

}  // namespace tv
