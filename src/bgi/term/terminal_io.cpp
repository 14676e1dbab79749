/*
 * Talks to a terminal through file descriptors: asks what graphics it supports, reads its size,
 * switches its input mode and waits for the Esc key. QueryTerminal writes its queries, collects
 * bytes through ReadSome until the last reply or a deadline, and has ParseTerminalReplies
 * interpret them. RawInput holds the changed input mode for the length of a scope, and both
 * QueryTerminal and WaitForEscape rely on it to get bytes at once and without echo.
 */
#include "bgi/term/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "bgi/term/kitty.h"

namespace bgi {

// Returns the number of bytes read, 0 on timeout, and -1 on an error or at the end of input. A
// timeout of -1 waits without limit.
int ReadSome(int fd, char* buffer, int size, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) {
    return -1;
  }
  if (ready == 0) {
    return 0;
  }
  ssize_t n;
  do {
    n = read(fd, buffer, static_cast<size_t>(size));
  } while (n < 0 && errno == EINTR);
  return n > 0 ? static_cast<int>(n) : -1;
}

namespace {

constexpr int kQueryImageId = 31;
constexpr int kEscape = 27;

// The numeric parameters of a CSI sequence body such as "?62;4;22".
std::string_view Digits(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    ++pos;
  }
  return s.substr(start, pos - start);
}

int ToInt(std::string_view digits) {
  int value = 0;
  for (char d : digits) {
    value = value * 10 + (d - '0');
    // Checked after each digit, so value is at most 1000000 before the next multiplication and
    // cannot overflow an int. Larger numbers count as 0.
    if (value > 1000000) {
      return 0;
    }
  }
  return value;
}

// Handles one CSI reply starting after "ESC [". Returns the position after
// it, or npos when it is incomplete.
size_t ParseCsi(std::string_view bytes, size_t pos, TerminalReplies& replies) {
  const bool private_mode = pos < bytes.size() && bytes[pos] == '?';
  if (private_mode) {
    ++pos;
  }
  std::string_view params[8];
  int count = 0;
  while (pos < bytes.size()) {
    std::string_view d = Digits(bytes, pos);
    // Parameters past the eighth are not stored, but pos still moves over them to find the final
    // byte.
    if (count < 8) {
      params[count++] = d;
    }
    if (pos < bytes.size() && bytes[pos] == ';') {
      ++pos;
      continue;
    }
    break;
  }
  if (pos >= bytes.size()) {
    return std::string_view::npos;
  }
  const char final_byte = bytes[pos];
  if (final_byte == 'c' && private_mode) {
    replies.attributes = true;
    // The first parameter is the terminal class; attributes follow it.
    for (int i = 1; i < count; ++i) {
      // Compared as a whole parameter, so "?62;4c" reports sixel while "?62;14c" does not.
      if (params[i] == "4") {
        replies.sixel = true;
      }
    }
  } else if (final_byte == 't' && !private_mode && count == 3 &&
             params[0] == "4") {
    // The height comes first: "4;600;800t" means 800 wide and 600 high.
    replies.pixel_height = ToInt(params[1]);
    replies.pixel_width = ToInt(params[2]);
  }
  return pos + 1;
}

}  // namespace

TerminalReplies ParseTerminalReplies(std::string_view bytes) {
  TerminalReplies replies;
  const std::string kitty_ok =
      "\x1b_Gi=" + std::to_string(kQueryImageId) + ";OK";
  size_t pos = 0;
  while ((pos = bytes.find('\x1b', pos)) != std::string_view::npos) {
    if (bytes.substr(pos, kitty_ok.size()) == kitty_ok) {
      replies.kitty = true;
      pos += kitty_ok.size();
    } else if (pos + 1 < bytes.size() && bytes[pos + 1] == '[') {
      const size_t next = ParseCsi(bytes, pos + 2, replies);
      // An incomplete sequence ends the scan; QueryTerminal parses again from the start once more
      // bytes have come.
      pos = next == std::string_view::npos ? bytes.size() : next;
    } else {
      ++pos;
    }
  }
  return replies;
}

TerminalReplies QueryTerminal(int in_fd,
                              int out_fd,
                              std::chrono::milliseconds timeout) {
  RawInput raw(in_fd);
  // The attributes query "ESC [ c" goes last because practically every terminal answers it, and in
  // order. Its reply shows that no answer to the earlier queries is still to come, so terminals
  // without kitty support need not use up the timeout.
  const std::string query = KittyQuery(kQueryImageId) + "\x1b[14t\x1b[c";
  if (!WriteAll(out_fd, query)) {
    return {};
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string received;
  for (;;) {
    // Rounded up, so that a remaining 0.4 ms becomes 1 and the wait does not stop short of the
    // deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      break;
    }
    char buffer[512];
    const int n =
        ReadSome(in_fd, buffer, sizeof buffer, static_cast<int>(left.count()));
    if (n < 0) {
      break;
    }
    received.append(buffer, static_cast<size_t>(n));
    if (ParseTerminalReplies(received).attributes) {
      break;
    }
  }
  return ParseTerminalReplies(received);
}

const TerminalReplies& TerminalProbe::Replies(int in_fd, int out_fd) {
  // Asks once and keeps the answer, even an empty one after a timeout; later calls ignore their
  // descriptors.
  if (!replies_) {
    replies_ = QueryTerminal(in_fd, out_fd, timeout_);
  }
  return *replies_;
}

TerminalSize GetTerminalSize(int fd) {
  TerminalSize size;
  winsize ws{};
  // On failure or a size of zero cells, the defaults of TerminalSize stay. The pixel sizes may be
  // 0 even on success.
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.columns = ws.ws_col;
    size.rows = ws.ws_row;
    size.pixel_width = ws.ws_xpixel;
    size.pixel_height = ws.ws_ypixel;
  }
  return size;
}

RawInput::RawInput(int fd) : fd_(fd) {
  if (fd_ < 0 || !isatty(fd_) || tcgetattr(fd_, &saved_) != 0) {
    return;
  }
  termios raw = saved_;
  // ISIG stays on, so Ctrl-C still raises its signal. Without ICRNL below, Enter arrives as CR
  // instead of LF.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
}

RawInput::~RawInput() {
  // Restores the mode only if the constructor changed it, so a pipe or file is left alone.
  if (active_) {
    tcsetattr(fd_, TCSANOW, &saved_);
  }
}

void WaitForEscape(int in_fd) {
  RawInput raw(in_fd);
  // How long the rest of an escape sequence may take to follow its ESC.
  constexpr int kSequenceGapMs = 40;
  char c;
  for (;;) {
    // The end of input also ends the wait; otherwise this loop would spin.
    if (ReadSome(in_fd, &c, 1, -1) < 0) {
      return;
    }
    if (c != kEscape) {
      continue;
    }
    const int n = ReadSome(in_fd, &c, 1, kSequenceGapMs);
    if (n <= 0 || c == kEscape || c == ']') {
      return;  // Esc alone (or at the end of input), Esc Esc, or Alt-]
    }
    if (c != '[' && c != 'O') {
      continue;  // Alt with another key
    }
    // Skip a CSI or SS3 sequence up to its final byte.
    while (ReadSome(in_fd, &c, 1, kSequenceGapMs) > 0) {
      // A '[' is not taken as final, so the Linux console's F1, "ESC [ [ A", is skipped up to its
      // A.
      if (c >= 0x40 && c <= 0x7E && !(c == '[')) {
        break;
      }
    }
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A write may take only part of the bytes, so the loop goes on with the rest; a result of 0
    // counts as failure to avoid looping forever.
    if (n <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace bgi
