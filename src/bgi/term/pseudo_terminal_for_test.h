#pragma once

// Test helper: a pseudo-terminal, so that a test can type keys on a real
// terminal and look at its mode (echo, canonical input) without needing a
// terminal of its own.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string_view>

namespace bgi::term_testing {

/// A fresh pseudo-terminal in its first mode (canonical input, echo): what
/// is written to `master` is typed on `slave`. Both are closed at the end
/// of the scope; `slave` is -1 when none could be made.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;

  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
      return;
    }
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave >= 0) {
      close(slave);
    }
    if (master >= 0) {
      close(master);
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  /// Types `bytes`; false when they could not all be written.
  bool Type(std::string_view bytes) const {
    return write(master, bytes.data(), bytes.size()) ==
           static_cast<ssize_t>(bytes.size());
  }

  /// The local mode flags of the terminal now (ECHO, ICANON, ISIG, ...).
  tcflag_t LocalFlags() const {
    termios mode{};
    tcgetattr(slave, &mode);
    return mode.c_lflag;
  }

  /// True when the terminal echoes and reads lines, as before any program
  /// took it over.
  bool Cooked() const {
    const tcflag_t flags = LocalFlags();
    return (flags & ECHO) != 0 && (flags & ICANON) != 0;
  }
};

}  // namespace bgi::term_testing
