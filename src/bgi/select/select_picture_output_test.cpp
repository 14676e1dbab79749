/*
 * Checks which kind of output SelectPictureOutput picks, by handing it fake terminals and looking
 * at the class of the object it returns. One fake is a pair of pipes with the reply already
 * waiting; the other is a pseudo-terminal that can answer from a second thread, so that slow,
 * absent and late replies can be played. The environments used here have no display and an empty
 * window host, so the choice stays among cells, kitty, sixel and nothing. A probe remembers the
 * terminal's answer, so a probe is shared only where that memory is under test.
 */
#include "bgi/select/select_picture_output.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "bgi/term/terminal_io.h"
#include "bgi/term/terminal_output.h"

namespace bgi {
namespace {

using namespace std::chrono_literals;

// The terminal as two pipes; `reply` is what it answers to any query.
class PipeTerminal {
 public:
  // The reply is queued before anyone asks, so it must fit into the pipe's buffer. With an empty
  // reply the write end still stays open until the destructor, so a reader waits for its timeout
  // instead of seeing end of file.
  explicit PipeTerminal(std::string reply) {
    EXPECT_EQ(pipe(to_program_), 0);
    EXPECT_EQ(pipe(from_program_), 0);
    if (!reply.empty()) {
      EXPECT_TRUE(WriteAll(to_program_[1], reply));
    }
  }
  ~PipeTerminal() {
    for (int fd :
         {to_program_[0], to_program_[1], from_program_[0], from_program_[1]}) {
      close(fd);
    }
  }
  int in() const { return to_program_[0]; }
  int out() const { return from_program_[1]; }

 private:
  int to_program_[2];
  int from_program_[2];
};

enum class Kind { None, Cells, Kitty, Sixel };

// None stands both for a null pointer and for an output of a class not listed here.
Kind KindOf(const PictureOutput* output) {
  if (output == nullptr)
    return Kind::None;
  if (dynamic_cast<const CellPictureOutput*>(output))
    return Kind::Cells;
  if (dynamic_cast<const KittyPictureOutput*>(output))
    return Kind::Kitty;
  if (dynamic_cast<const SixelPictureOutput*>(output))
    return Kind::Sixel;
  return Kind::None;
}

TEST(SelectPictureOutputTest, ChoosesByTheTerminalsReplies) {
  const struct {
    const char* name;
    std::string graphics;
    bool tmux;
    std::string reply;
    Kind expected;
  } rows[] = {
      {"kitty answers OK", "", false, "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c",
       Kind::Kitty},
      {"DA1 with 4 is sixel", "", false, "\x1b[?62;4;22c", Kind::Sixel},
      {"DA1 without 4", "", false, "\x1b[?62;22c", Kind::Cells},
      {"no reply at all", "", false, "", Kind::Cells},
      {"tmux is not asked", "", true, "\x1b[?62;4c", Kind::Cells},
      {"forced text", "text", false, "\x1b_Gi=31;OK\x1b\\\x1b[?62c",
       Kind::Cells},
      {"forced kitty without a terminal", "kitty", false, "", Kind::None},
      {"forced sixel without a terminal", "sixel", false, "", Kind::None},
      {"forced sdl without a display", "sdl", false, "", Kind::None},
      {"unknown name", "vga", false, "", Kind::None},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PipeTerminal terminal(row.reply);
    const PictureEnvironment environment{
        row.graphics, false, row.tmux, "xterm", {}};
    const auto start = std::chrono::steady_clock::now();
    // A new probe for each row keeps one row's answer from deciding the next. The 100 ms bound the
    // wait in the row without a reply, and the 2 s limit below only catches a wait far beyond
    // that.
    TerminalProbe probe(100ms);
    const std::unique_ptr<PictureOutput> output = SelectPictureOutput(
        environment, "dglplot", terminal.in(), terminal.out(), probe);
    EXPECT_EQ(KindOf(output.get()), row.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    if (output) {
      EXPECT_TRUE(output->UsesTerminal());
    }
  }
}

// A pseudo-terminal whose far end plays a terminal from a script: it reads
// what the program writes and answers the query with `reply` after
// `delay` (nothing when `reply` is empty).
class ScriptedTerminal {
 public:
  ScriptedTerminal() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  }
  // The thread reads and writes master_, so it must end before the descriptors are closed.
  ~ScriptedTerminal() {
    if (answer_.joinable())
      answer_.join();
    close(master_);
    close(slave_);
  }
  int program() const { return slave_; }
  // The delay counts from the moment the DA1 query is seen, not from this call. If no query comes
  // within 2 s, nothing is typed. Until Join returns, the thread is reading master_, so a ReadFor
  // in the test would compete with it for the same bytes.
  void AnswerQueryAfter(std::chrono::milliseconds delay, std::string reply) {
    answer_ = std::thread([this, delay, reply] {
      const std::string query = ReadFor(2s, "\x1b[c");
      std::this_thread::sleep_for(delay);
      if (query.find("\x1b[c") != std::string::npos)
        Type(reply);
    });
  }
  void Type(std::string_view bytes) { EXPECT_TRUE(WriteAll(master_, bytes)); }
  void Join() { answer_.join(); }
  // What the program wrote within `time`, or until `until` appeared.
  std::string ReadFor(std::chrono::milliseconds time,
                      std::string_view until = "") {
    std::string all;
    const auto deadline = std::chrono::steady_clock::now() + time;
    // The test for an empty `until` is needed because find("") succeeds at once and would end the
    // loop before the first read. The time left is worked out anew on each pass, and a deadline
    // already passed counts as 0 ms.
    while (until.empty() || all.find(until) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      char buffer[4096];
      const int n = ReadSome(master_, buffer, sizeof buffer,
                             std::max<int>(0, static_cast<int>(left.count())));
      if (n <= 0)
        break;
      all.append(buffer, static_cast<size_t>(n));
    }
    return all;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::thread answer_;
};

const PictureEnvironment kXterm{"", false, false, "xterm-256color", {}};
// A kitty OK, a text area of 480 by 800 pixels (height first), and a DA1 reply without the 4 that
// would mean sixel.
const std::string kKittyReplies =
    "\x1b_Gi=31;OK\x1b\\\x1b[4;480;800t\x1b[?62;22c";

TEST(TerminalDetectionTest, SlowTerminalStillGetsItsPixels) {
  ScriptedTerminal terminal;
  // The test holds only while the probe's default timeout is longer than these 400 ms.
  terminal.AnswerQueryAfter(400ms, kKittyReplies);
  TerminalProbe probe;  // the program's own timeout
  const std::unique_ptr<PictureOutput> output = SelectPictureOutput(
      kXterm, "dglplot", terminal.program(), terminal.program(), probe);
  terminal.Join();
  EXPECT_EQ(KindOf(output.get()), Kind::Kitty);
}

TEST(TerminalDetectionTest, SilentTerminalGetsCellsAndIsAskedOnce) {
  ScriptedTerminal terminal;
  TerminalProbe probe;
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<PictureOutput> output = SelectPictureOutput(
      kXterm, "dglplot", terminal.program(), terminal.program(), probe);
  EXPECT_EQ(KindOf(output.get()), Kind::Cells);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);  // only a hang
  // This read also drains the first query from the pseudo-terminal; without it the check for
  // silence after the second call would find the old bytes.
  EXPECT_NE(terminal.ReadFor(100ms).find("\x1b[c"), std::string::npos);

  // The second picture uses the answer (none) without asking again.
  output = SelectPictureOutput(kXterm, "dglplot", terminal.program(),
                               terminal.program(), probe);
  EXPECT_EQ(KindOf(output.get()), Kind::Cells);
  EXPECT_EQ(terminal.ReadFor(100ms), "");
}

TEST(TerminalDetectionTest, LateRepliesNeverBecomeKeys) {
  ScriptedTerminal terminal;
  TerminalProbe probe(100ms);
  std::unique_ptr<PictureOutput> output = SelectPictureOutput(
      kXterm, "dglplot", terminal.program(), terminal.program(), probe);
  ASSERT_EQ(KindOf(output.get()), Kind::Cells);
  // The replies come after the deadline, while the picture is shown, in
  // pieces and mixed with keys.
  ASSERT_EQ(output->ShowFrame(Framebuffer(64, 48)), std::nullopt);
  // The pause splits the kitty reply in the middle of its number, so the reader has to keep a
  // half-received sequence from one read to the next.
  terminal.Type("\x1b_Gi=3");
  std::this_thread::sleep_for(100ms);
  // The 'r' directly follows the end of the kitty reply and the 'R' directly follows the DA1
  // reply: a reader that swallows one byte too many loses a key, and one that stops too early
  // reports extra ones.
  terminal.Type("1;OK\x1b\\r\x1b[4;480;800t\x1b[?62;4;22cR");
  // After the arrow key comes a single ESC with nothing behind it, which has to be reported as the
  // Escape key and not held forever as the start of a sequence.
  terminal.Type("\x1b[A\x1b");
  const struct {
    PictureKey key;
    char character;
  } expected[] = {{PictureKey::Character, 'r'},
                  {PictureKey::Character, 'R'},
                  {PictureKey::Up, 0},
                  {PictureKey::Escape, 0}};
  for (const auto& row : expected) {
    SCOPED_TRACE(static_cast<int>(row.key));
    const PictureEvent event = output->NextEvent();
    EXPECT_EQ(event.kind, PictureEvent::Kind::Key);
    EXPECT_EQ(event.key, row.key);
    EXPECT_EQ(event.character, row.character);
  }
  output->EndFrames();
}

}  // namespace
}  // namespace bgi
