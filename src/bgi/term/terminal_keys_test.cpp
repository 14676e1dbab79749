/*
 * Runs TerminalKeys against a pseudo terminal: a test writes bytes as if typed, and NextKeys plays
 * the caller's part with one poll followed by Read or Expire. The events that come out are
 * compared with the expected keys, so parser state carries over from one NextKeys call to the
 * next. Further tests check the terminal mode during and after the object's life, a hang-up, and a
 * descriptor that is not a terminal.
 */
#include "bgi/term/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bgi/term/pseudo_terminal_for_test.h"

namespace bgi {
namespace {

using term_testing::PseudoTerminal;

// Waits as a window output does: input on the keys' descriptor, or their
// timeout; returns the keys that came.
std::vector<PictureEvent> NextKeys(TerminalKeys& keys) {
  std::vector<PictureEvent> events;
  pollfd p{keys.Fd(), POLLIN, 0};
  // No limit (-1) becomes 2000 ms here, so that a test whose input never comes fails instead of
  // hanging.
  const int ready = poll(&p, 1, keys.TimeoutMs() < 0 ? 2000 : keys.TimeoutMs());
  if (ready > 0) {
    keys.Read(events);
  } else if (ready == 0) {
    keys.Expire(events);
  }
  return events;
}

std::vector<PictureEvent> Keys(std::initializer_list<PictureEvent> events) {
  return events;
}

TEST(TerminalKeysTest, RawWithoutEchoWhileAliveAndRestoredAfter) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  const tcflag_t before = pty.LocalFlags();
  ASSERT_NE(before & ECHO, 0u);
  ASSERT_NE(before & ICANON, 0u);
  {
    TerminalKeys keys(pty.slave);
    EXPECT_EQ(keys.Fd(), pty.slave);
    // The mode is read back from the terminal itself, which shows that the constructor has already
    // changed it before any Read.
    const tcflag_t raw = pty.LocalFlags();
    EXPECT_EQ(raw & (ECHO | ICANON), 0u);
    EXPECT_NE(raw & ISIG, 0u) << "Ctrl-C must stay a signal";
  }
  EXPECT_EQ(pty.LocalFlags(), before);
}

TEST(TerminalKeysTest, TypedBytesBecomeTheExplorersKeys) {
  const struct {
    const char* name;
    std::string typed;
    std::vector<PictureEvent> keys;
  } rows[] = {
      {"letters and signs as typed", "rE+-0H{}",
       Keys({CharacterEvent('r'), CharacterEvent('E'), CharacterEvent('+'),
             CharacterEvent('-'), CharacterEvent('0'), CharacterEvent('H'),
             CharacterEvent('{'), CharacterEvent('}')})},
      {"Enter is CR in raw mode", "\r", Keys({KeyEvent(PictureKey::Enter)})},
      {"arrows, also with Ctrl", "\x1b[A\x1b[1;5C",
       Keys({KeyEvent(PictureKey::Up),
             KeyEvent(PictureKey::Right, false, true)})},
      {"Esc Esc", "\x1b\x1b", Keys({KeyEvent(PictureKey::Escape)})},
      {"a mouse report is no key", "\x1b[<0;10;5M\x1b[<0;10;5m", Keys({})},
  };
  // A row ends once as many keys as expected have come, after 8 rounds at most. The mouse row
  // expects none and so makes exactly one round.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    // Raw mode must be on before the bytes are typed: in canonical mode the terminal would hold
    // them back until a line ends.
    TerminalKeys keys(pty.slave);
    ASSERT_TRUE(pty.Type(row.typed));
    std::vector<PictureEvent> got;
    // The bytes may come in pieces; a pause ends an unfinished sequence.
    for (int i = 0; i < 8 && (i == 0 || got.size() < row.keys.size()); ++i) {
      for (const PictureEvent& event : NextKeys(keys)) {
        got.push_back(event);
      }
    }
    EXPECT_EQ(got, row.keys);
  }
}

TEST(TerminalKeysTest, ALoneEscIsEscOnceTheSequenceGapHasPassed) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  TerminalKeys keys(pty.slave);
  EXPECT_EQ(keys.TimeoutMs(), -1);
  ASSERT_TRUE(pty.Type("\x1b"));
  // The first round reads the ESC but yields nothing, since it may begin a longer sequence. The
  // timeout then turns from -1 to a short gap, and the second round runs into it and calls Expire.
  EXPECT_TRUE(NextKeys(keys).empty());
  EXPECT_GT(keys.TimeoutMs(), 0);
  EXPECT_EQ(NextKeys(keys), Keys({KeyEvent(PictureKey::Escape)}));
  EXPECT_EQ(keys.TimeoutMs(), -1);
}

TEST(TerminalKeysTest, AHangUpEndsTheInput) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  TerminalKeys keys(pty.slave);
  close(pty.master);
  pty.master = -1;
  // The hang-up makes poll report the descriptor as ready, so NextKeys calls Read, which finds the
  // end of input and gives up the descriptor.
  EXPECT_TRUE(NextKeys(keys).empty());
  EXPECT_EQ(keys.Fd(), -1);
}

TEST(TerminalKeysTest, APipeIsNoTerminalAndIsLeftAlone) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  TerminalKeys keys(pipe_fds[0]);
  EXPECT_EQ(keys.Fd(), -1);
  std::vector<PictureEvent> events;
  // Read returns before it touches the pipe, which is empty with its write end still open.
  keys.Read(events);
  EXPECT_TRUE(events.empty());
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace bgi
