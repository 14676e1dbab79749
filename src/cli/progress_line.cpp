#include "cli/progress_line.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "messages/progress_texts.h"

namespace cli {

namespace {

constexpr auto kDrawInterval = std::chrono::milliseconds(100);

// Set by the SIGINT handler; a signal handler can only reach a flag.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

void WriteText(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

InterruptGuard::InterruptGuard() {
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
  // A program started with SIGINT ignored (`dglplot solve … &` from a
  // script, nohup) keeps ignoring it: Ctrl-C is not meant for it, and only
  // some of a run's parts would otherwise stop on it.
  if (previous_.sa_handler == SIG_IGN) {
    sigaction(SIGINT, &previous_, nullptr);
  }
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &previous_, nullptr);
}

bool InterruptGuard::Interrupted() {
  return interrupted != 0;
}

ProgressLine::ProgressLine(int fd,
                           messages::Language language,
                           std::chrono::milliseconds delay)
    : fd_(fd),
      terminal_(isatty(fd) == 1),
      start_(std::chrono::steady_clock::now()),
      delay_(delay),
      language_(language) {}

ProgressLine::~ProgressLine() {
  Clear();
}

compute::ProgressCallback ProgressLine::Callback() {
  return [this](const compute::Progress& progress) { return Update(progress); };
}

void ProgressLine::Clear() {
  if (written_) {
    WriteText(fd_, "\r\x1b[K");
    written_ = false;
  }
}

bool ProgressLine::Update(const compute::Progress& progress) {
  if (InterruptGuard::Interrupted()) {
    return false;
  }
  if (!terminal_) {
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < delay_ || (written_ && now - last_ < kDrawInterval)) {
    return true;
  }
  // Back to the line's start, the text, and the rest of the line erased.
  WriteText(fd_, "\r" +
                     messages::ProgressText(messages::MessageId::ProgressLine,
                                            progress, language_) +
                     "\x1b[K");
  written_ = true;
  last_ = now;
  return true;
}

}  // namespace cli
