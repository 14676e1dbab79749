#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include <termios.h>

namespace bgi {

/// What the terminal's replies to our queries said.
struct TerminalReplies {
  bool kitty = false;       ///< the kitty graphics query was answered "OK"
  bool attributes = false;  ///< a device-attributes (DA1) reply arrived
  bool sixel = false;       ///< the DA1 reply lists attribute 4 (sixel)
  int pixel_width = 0;      ///< text area in pixels from "CSI 4;h;w t", or 0
  int pixel_height = 0;
};

/// Scans `bytes` for the replies to the kitty query, the text-area-size
/// request and DA1. Bytes that are not part of a reply are ignored.
TerminalReplies ParseTerminalReplies(std::string_view bytes);

/// How long a terminal may take to answer: long enough for a terminal that
/// has just started or sits at the end of a slow SSH line. Every terminal
/// that matters answers DA1, so only a silent one waits this long.
inline constexpr std::chrono::milliseconds kReplyTimeout{1000};

/// Sends the kitty query, a text-area-size request and DA1 to `out_fd` and
/// reads the replies from `in_fd` until the DA1 reply arrives (terminals
/// answer in order, so nothing is left pending) or `timeout` has passed.
/// A terminal that answers nothing costs exactly `timeout`; replies that
/// come later are terminal replies, which the key readers drop. `in_fd` is
/// put into non-canonical, no-echo mode for the time of the wait when it is
/// a terminal.
TerminalReplies QueryTerminal(
    int in_fd,
    int out_fd,
    std::chrono::milliseconds timeout = kReplyTimeout);

/// Asks the terminal once and remembers what it answered, so that every
/// later picture chosen with this probe uses the answer at once. Its owner
/// (one per run of the desktop or of a command) decides how long the answer
/// holds.
class TerminalProbe {
 public:
  explicit TerminalProbe(std::chrono::milliseconds timeout = kReplyTimeout)
      : timeout_(timeout) {}

  /// The replies of the terminal on `in_fd` / `out_fd`: asked on the first
  /// call (see QueryTerminal), the same answer on every later call.
  const TerminalReplies& Replies(int in_fd, int out_fd);

 private:
  std::chrono::milliseconds timeout_;
  std::optional<TerminalReplies> replies_;
};

/// The size of the terminal on `fd` in cells and, when the terminal tells,
/// in pixels (0 otherwise). Falls back to 80 x 24 cells.
struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int pixel_width = 0;
  int pixel_height = 0;
};
TerminalSize GetTerminalSize(int fd);

/// Keeps `fd` in non-canonical, no-echo mode with signals (Ctrl-C) left on,
/// and restores the previous mode on destruction. Does nothing when `fd` is
/// not a terminal.
class RawInput {
 public:
  explicit RawInput(int fd);
  ~RawInput();
  RawInput(const RawInput&) = delete;
  RawInput& operator=(const RawInput&) = delete;

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
};

/// Reads keys from `in_fd` until Esc: a lone ESC byte, ESC ESC, or ESC ']'
/// (Alt-], whose scan code is 27). Escape sequences of other keys (arrows,
/// function keys, Alt with other letters) and all other keys are ignored.
/// Also returns at the end of input or on a read error, so it never hangs
/// on a closed terminal. Puts `in_fd` into raw input mode meanwhile.
void WaitForEscape(int in_fd);

/// Waits up to `timeout_ms` (-1: without limit) for input on `fd` and reads
/// what is there into `buffer`. Returns the number of bytes, 0 at a timeout,
/// -1 at the end of input or on an error.
int ReadSome(int fd, char* buffer, int size, int timeout_ms);

/// Writes all of `bytes` to `fd`, retrying after interrupts and short
/// writes. False when the descriptor fails.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace bgi
