#include "bgi/term/terminal_keys.h"

#include <unistd.h>

#include <string_view>

namespace bgi {

namespace {

// How long the rest of an escape sequence may take to follow its ESC, and
// how long a sequence that has begun may take to end (a slow line); the
// terminal outputs wait as long.
constexpr int kSequenceGapMs = 40;
constexpr int kBegunSequenceGapMs = 300;

// True for a terminal whose keys are this program's: not the terminal of a
// background job (`dglplot show &`), whose mode must not change (the
// change would stop the program with SIGTTOU) and whose keys are the
// shell's. A terminal that is not the controlling one has no jobs.
bool OwnTerminal(int fd) {
  if (fd < 0 || !isatty(fd)) {
    return false;
  }
  const pid_t foreground = tcgetpgrp(fd);
  return foreground < 0 || foreground == getpgrp();
}

}  // namespace

TerminalKeys::TerminalKeys(int fd)
    : fd_(OwnTerminal(fd) ? fd : -1), raw_(fd_) {}

int TerminalKeys::TimeoutMs() const {
  return parser_.InSequence() ? kBegunSequenceGapMs
         : parser_.Pending()  ? kSequenceGapMs
                              : -1;
}

void TerminalKeys::Read(std::vector<PictureEvent>& events) {
  if (fd_ < 0) {
    return;
  }
  char buffer[256];
  const int n = ReadSome(fd_, buffer, sizeof buffer, 0);
  std::vector<PictureEvent> parsed;
  if (n < 0) {
    parser_.Flush(parsed);
    fd_ = -1;
  } else if (n > 0) {
    parser_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), parsed);
  }
  KeepKeys(parsed, events);
}

void TerminalKeys::Expire(std::vector<PictureEvent>& events) {
  std::vector<PictureEvent> parsed;
  parser_.Flush(parsed);
  KeepKeys(parsed, events);
}

void TerminalKeys::KeepKeys(const std::vector<PictureEvent>& parsed,
                            std::vector<PictureEvent>& events) {
  for (const PictureEvent& event : parsed) {
    if (event.kind == PictureEvent::Kind::Key) {
      events.push_back(event);
    }
  }
}

}  // namespace bgi
