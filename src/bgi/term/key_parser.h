#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bgi/picture_output.h"

namespace bgi {

/// Turns the bytes a terminal sends into picture events: printable ASCII
/// characters, Enter (CR or LF), Backspace (DEL or BS), Esc (a lone ESC, ESC
/// ESC or Alt-]), the cursor keys with Shift and Ctrl (CSI and SS3 forms),
/// PgUp, PgDn, Home, End, F1, and left clicks reported as SGR 1006 mouse
/// sequences. A click event carries the cell (column and row from 1) in x
/// and y; the output maps it to picture pixels. Everything else (other
/// control bytes, UTF-8, Alt with a key, other escape sequences, terminal
/// replies and strings) is dropped.
class TerminalKeyParser {
 public:
  /// Longest escape sequence kept while waiting for its end; a longer one
  /// is dropped as noise.
  static constexpr std::size_t kMaxPending = 64;

  /// Takes `bytes` and appends the events they complete to `events`.
  void Feed(std::string_view bytes, std::vector<PictureEvent>& events);

  /// The input paused in the middle of an escape sequence: a lone ESC is
  /// Esc, any other unfinished sequence is dropped.
  void Flush(std::vector<PictureEvent>& events);

  /// True while an unfinished escape sequence waits for more bytes.
  bool Pending() const { return !pending_.empty(); }

  /// True when more than the ESC of a sequence has come: a key's sequence or
  /// a terminal's late reply arriving in pieces (over a slow line), which
  /// may take longer to end than the gap after a lone ESC.
  bool InSequence() const { return pending_.size() > 1; }

 private:
  // Parses one event or sequence from the front of pending_; the number of
  // bytes used, or 0 when the sequence is not complete yet.
  std::size_t ParseOne(std::vector<PictureEvent>& events);

  std::string pending_;
};

}  // namespace bgi
