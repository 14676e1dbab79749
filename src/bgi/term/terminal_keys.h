#pragma once

#include <vector>

#include "bgi/picture_output.h"
#include "bgi/term/key_parser.h"
#include "bgi/term/terminal_io.h"

namespace bgi {

/// The keys typed on a terminal while the picture is shown elsewhere (in a
/// window): while a TerminalKeys lives, the terminal is in raw input mode
/// without echo, and its bytes become the picture events that the terminal
/// outputs read from it (TerminalKeyParser). Ctrl-C stays a signal (SIGINT).
/// The caller waits for input on Fd() with TimeoutMs() (poll) and calls Read
/// or Expire.
///
/// Warning: the terminal mode comes back in the destructor only. A program
/// that may end by a signal or a crash while one lives must restore the
/// mode there itself (it is the mode the terminal had before).
class TerminalKeys {
 public:
  /// Reads keys from `fd` (borrowed; it must outlive this object). Does
  /// nothing, and Fd() is -1, when `fd` is not a terminal, or is the
  /// terminal of a background job (`dglplot show … &`).
  explicit TerminalKeys(int fd);
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  /// The descriptor to wait on, or -1: not a terminal, or its input ended.
  int Fd() const { return fd_; }

  /// How long a wait may last before Expire is due (ms): an escape sequence
  /// is unfinished. -1: no limit.
  int TimeoutMs() const;

  /// Reads what input there is (call it when a wait reports input) and
  /// appends the keys it completes to `events`. Mouse reports are dropped:
  /// their cells are no picture pixels. At the end of the input (the
  /// terminal hung up) Fd() becomes -1.
  void Read(std::vector<PictureEvent>& events);

  /// The wait of TimeoutMs passed without input: a lone ESC is Esc, any
  /// other unfinished sequence is dropped.
  void Expire(std::vector<PictureEvent>& events);

 private:
  // Appends the keys among `parsed` to `events`.
  static void KeepKeys(const std::vector<PictureEvent>& parsed,
                       std::vector<PictureEvent>& events);

  int fd_;
  RawInput raw_;
  TerminalKeyParser parser_;
};

}  // namespace bgi
