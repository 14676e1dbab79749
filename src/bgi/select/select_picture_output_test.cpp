#include "bgi/select/select_picture_output.h"

#include <unistd.h>

#include <gtest/gtest.h>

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
    const PictureEnvironment environment{row.graphics, false, row.tmux,
                                         "xterm"};
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<PictureOutput> output = SelectPictureOutput(
        environment, "dglplot", terminal.in(), terminal.out(), 100ms);
    EXPECT_EQ(KindOf(output.get()), row.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    if (output) {
      EXPECT_TRUE(output->UsesTerminal());
    }
  }
}

}  // namespace
}  // namespace bgi
