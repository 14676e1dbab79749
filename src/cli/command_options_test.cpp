// The rules every command reads its options and its problem by: the same
// bad value is refused by solve, continue and render with the same line and
// exit code, and a formula that does not compile is reported the same way.
#include "cli/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "messages/language.h"

namespace cli {
namespace {

using testing::Outcome;

// Each command with what it needs before the options under test are read.
enum class Command { Solve, Continue, Render };

std::vector<std::string> ArgsOf(Command command,
                                const std::vector<std::string>& options) {
  std::vector<std::string> args;
  switch (command) {
    case Command::Solve:
      args = {"solve"};
      break;
    case Command::Continue:
      args = {"continue", "--vary", "a=0:1", "--csv", "d.csv"};
      break;
    case Command::Render:
      args = {"render", "bild.qkr", "--png", "bild.png"};
      break;
  }
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

class CommandOptionsTest : public testing::CommandLineFixture {};

TEST_F(CommandOptionsTest, EveryCommandRefusesABadValueTheSameWay) {
  const struct {
    std::vector<std::string> options;
    std::vector<Command> commands;
    int exit_code;
    const char* says;  // a part of the one line every command writes
  } rows[] = {
      {{"--theme", "grey"},
       {Command::Solve, Command::Continue, Command::Render},
       kExitUsage,
       "--theme"},
      {{"--png", "b.png", "--theme", "light", "--theme", "blue"},
       {Command::Solve, Command::Continue, Command::Render},
       kExitUsage,
       "blue"},
      {{"--param", "2a=1"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "2a"},
      {{"--dx", "y", "--dy", "-x", "--t0", "abc"},
       {Command::Solve, Command::Continue},
       kExitDataError,
       "t_min"},
      {{"--dx", "y", "--dy", "-x", "-e", "1e99999"},
       {Command::Solve, Command::Continue},
       kExitDataError,
       "e"},
      {{"--dx", "y", "--dy", "-x", "--t0", "3", "--t1", "1"},
       {Command::Solve, Command::Continue},
       kExitDataError,
       "t_max"},
      {{"--dx", "y +* a", "--dy", "-x"},
       {Command::Solve, Command::Continue},
       kExitCompileError,
       "^"},
      {{"--ode", "x' = y", "--ode", "y' = -x", "--init", "x=1"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "--init"},
      {{"extra"}, {Command::Solve, Command::Continue}, kExitUsage, "extra"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options.front() + " " + row.options.back());
    std::optional<std::string> first_err;
    for (const Command command : row.commands) {
      SCOPED_TRACE(ArgsOf(command, {}).front());
      const Outcome outcome =
          Run(ArgsOf(command, row.options), messages::Language::English);
      EXPECT_EQ(outcome.exit_code, row.exit_code) << outcome.err;
      EXPECT_TRUE(outcome.out.empty()) << outcome.out;
      EXPECT_NE(outcome.err.find(row.says), std::string::npos) << outcome.err;
      if (!first_err) {
        first_err = outcome.err;
      } else {
        EXPECT_EQ(outcome.err, *first_err);
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists("d.csv"));
}

}  // namespace
}  // namespace cli
