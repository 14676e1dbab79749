#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bgi/framebuffer.h"
#include "bgi/picture_failure.h"

namespace bgi {

/// The keys an interactive picture tells apart.
enum class PictureKey : std::uint8_t {
  None,
  Character,  ///< a printable ASCII character, in PictureEvent::character
  Enter,
  Backspace,
  Escape,
  Up,
  Down,
  Left,
  Right,
  PageUp,
  PageDown,
  Home,
  End,
  F1,
};

/// What happened while an interactive picture was shown.
struct PictureEvent {
  enum class Kind : std::uint8_t {
    Key,     ///< `key` (with `character`, `shift`, `ctrl`)
    Click,   ///< a left click at picture pixel (`x`, `y`)
    Resize,  ///< the screen changed size: show the frame again
    Closed,  ///< the window was closed or the input ended: end the showing
    Drag,    ///< the mouse moved to picture pixel (`x`, `y`), its left
             ///< button held since a Click
  };
  Kind kind = Kind::Key;
  PictureKey key = PictureKey::None;
  char character = 0;
  bool shift = false;
  bool ctrl = false;
  int x = 0;
  int y = 0;
  friend bool operator==(const PictureEvent&, const PictureEvent&) = default;
};

/// A key, with the modifiers held.
inline PictureEvent KeyEvent(PictureKey key,
                             bool shift = false,
                             bool ctrl = false) {
  PictureEvent event;
  event.key = key;
  event.shift = shift;
  event.ctrl = ctrl;
  return event;
}

/// A printable character typed.
inline PictureEvent CharacterEvent(char character) {
  PictureEvent event = KeyEvent(PictureKey::Character);
  event.character = character;
  return event;
}

/// A left click at picture pixel (x, y).
inline PictureEvent ClickEvent(int x, int y) {
  PictureEvent event;
  event.kind = PictureEvent::Kind::Click;
  event.x = x;
  event.y = y;
  return event;
}

/// The mouse moved to picture pixel (x, y) with its left button held.
inline PictureEvent DragEvent(int x, int y) {
  PictureEvent event;
  event.kind = PictureEvent::Kind::Drag;
  event.x = x;
  event.y = y;
  return event;
}

/// A place where a finished picture is shown: a PNG file, a terminal, a
/// window. The picture display draws into a Framebuffer first and then hands
/// it to the output it chose, so drawing never depends on the output.
///
/// Two ways to show: Show (one picture until Esc), or ShowFrame and
/// NextEvent in turn (an interactive picture that changes with the user's
/// keys), ended by EndFrames. An output that only implements Show takes
/// part in the second way too: its ShowFrame waits for Esc and its
/// NextEvent then reports Esc.
class PictureOutput {
 public:
  virtual ~PictureOutput() = default;

  /// Shows `picture`. Interactive outputs keep it on the screen until the
  /// user presses Esc (any key that delivers the code 27) and return after
  /// restoring what was there before; a file output writes and returns.
  /// Returns nothing on success, otherwise why it failed (then nothing is
  /// shown and the screen is as before). Never throws.
  virtual std::optional<PictureFailure> Show(const Framebuffer& picture) = 0;

  /// True when Show takes over the text terminal, so that the caller must
  /// suspend its text desktop around the call and redraw it afterwards.
  virtual bool UsesTerminal() const { return false; }

  /// Shows `picture` and returns at once, leaving it on the screen; a later
  /// call replaces it in place (no flicker, no scrolling). The first call
  /// shows exactly what Show shows. Why, when showing failed (then the
  /// showing is over). Never throws.
  virtual std::optional<PictureFailure> ShowFrame(const Framebuffer& picture) {
    waited_ = true;
    return Show(picture);
  }

  /// Waits for the next key, left click, drag or resize of the shown frame.
  /// Never hangs on a closed input: that is Kind::Closed.
  virtual PictureEvent NextEvent() {
    PictureEvent escape;
    escape.key = waited_ ? PictureKey::Escape : PictureKey::None;
    escape.kind =
        waited_ ? PictureEvent::Kind::Key : PictureEvent::Kind::Closed;
    return escape;
  }

  /// Ends a showing begun by ShowFrame and restores the screen; nothing when
  /// none is going on.
  virtual void EndFrames() {}

  /// Why the last showing ended other than by the user, after NextEvent
  /// gave Closed: WindowClosed when the window was lost (destroyed from
  /// outside, X connection gone); nothing otherwise.
  virtual std::optional<PictureFailure> LostReason() const {
    return std::nullopt;
  }

 private:
  bool waited_ = false;  // the default ShowFrame has waited for Esc already
};

}  // namespace bgi
