// The rules every command reads its options and its problem by: the same
// bad value is refused by solve, continue and render with the same line and
// exit code, and a formula that does not compile is reported the same way.
#include "cli/command_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "cli/ode_options.h"
#include "cli/parameter_options.h"
#include "cli/picture_options.h"
#include "cli/system_command.h"
#include "messages/language.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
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
  // The fixture runs in a folder of its own: d.csv there, spelled whole.
  const std::string whole = (fs::current_path() / "d.csv").string();
  const struct {
    std::vector<std::string> options;
    std::vector<Command> commands;
    int exit_code;
    std::string says;  // a part of the one line every command writes
  } rows[] = {
      {{"--theme", "grey"},
       {Command::Solve, Command::Continue, Command::Render},
       kExitUsage,
       "--theme"},
      {{"--png", "b.png", "--theme", "blue"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "blue"},
      // An option that takes one value (or none) may be given once only;
      // -f and --formula are one option.
      {{"--theme", "light", "--theme", "dark"},
       {Command::Solve, Command::Continue, Command::Render},
       kExitUsage,
       "dglplot: option --theme given twice\n"},
      {{"--field", "--field"},
       {Command::Solve, Command::Render},
       kExitUsage,
       "dglplot: option --field given twice\n"},
      {{"-f", "y", "--formula=x"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "dglplot: option --formula given twice\n"},
      {{"--xmin", "0", "--xmin", "1"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "dglplot: option --xmin given twice\n"},
      {{"--ode", "x' = 1", "--init", "x=1", "--init", "x=2"},
       {Command::Solve, Command::Continue},
       kExitUsage,
       "dglplot: option --init given twice\n"},
      {{"--sweep", "a=0:1:3", "--sweep", "a=0:2:3"},
       {Command::Solve},
       kExitUsage,
       "dglplot: option --sweep given twice\n"},
      {{"--vary", "a=0:2"},
       {Command::Continue},
       kExitUsage,
       "dglplot: option --vary given twice\n"},
      {{"--csv", "d.csv"},
       {Command::Continue},
       kExitUsage,
       "dglplot: option --csv given twice\n"},
      // Two outputs to one file: the second would replace the first.
      {{"--csv", "d.csv", "--json", "d.csv"},
       {Command::Solve},
       kExitUsage,
       "dglplot: two outputs to the same file: d.csv\n"},
      {{"--png", "./d.csv"},
       {Command::Continue},
       kExitUsage,
       "dglplot: two outputs to the same file: ./d.csv\n"},
      {{"--svg", "bild.svg", "--pdf", "x/../bild.png"},
       {Command::Render},
       kExitUsage,
       "dglplot: two outputs to the same file: x/../bild.png\n"},
      {{"--svg", whole},
       {Command::Continue},
       kExitUsage,
       "dglplot: two outputs to the same file: " + whole + "\n"},
      // Two documents on standard output would run into one another.
      {{"--svg", "-", "--pdf", "-"},
       {Command::Solve, Command::Continue, Command::Render},
       kExitUsage,
       "dglplot: only one output can go to standard output\n"},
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

// Every option a problem, its picture and its kind may have.
std::vector<OptionSpec> AllOptions() {
  std::vector<OptionSpec> specs = kProblemOptions;
  for (const std::vector<OptionSpec>* group :
       {&kLayerOptions, &kSystemOptions, &kOdeOptions, &kSweepOptions}) {
    specs.insert(specs.end(), group->begin(), group->end());
  }
  return specs;
}

TEST_F(CommandOptionsTest, RulesRefuseTheKindsMixedAndTheScalarsLayers) {
  const OptionRules solve{.one_kind = true};
  const OptionRules show{.one_kind = true, .scalar_without_layers = true};
  // render takes no --view: its line is that of an unknown option.
  const std::string no_view =
      Run({"render", "b.qkr", "--png", "b.png", "--view", "-1,1,-1,1"},
          messages::Language::English)
          .err;
  const struct {
    std::vector<std::string> args;
    OptionRules rules;
    std::optional<ProblemKind> kind;  // nothing: refused
    std::string err;                  // the start of what is written
  } rows[] = {
      {{"--view", "-1,1,-1,1"}, show, std::nullopt, no_view},
      {{"--field"}, show, std::nullopt, "dglplot: unknown option --field\n"},
      {{"--start", "1,2"},
       show,
       std::nullopt,
       "dglplot: unknown option --start\n"},
      {{"--field"}, solve, ProblemKind::Scalar, ""},
      {{"--dx", "y", "--field"}, show, ProblemKind::System, ""},
      {{"--method", "rk4", "--field"}, show, ProblemKind::ScalarByEngine, ""},
      {{"-f", "y", "--dx", "y"},
       solve,
       std::nullopt,
       "dglplot: options of a system (--dx) and of a single equation (-f) "
       "do not mix\n"},
      {{"-f", "y", "--dx", "y"}, {}, ProblemKind::System, ""},
      {{"--dx", "y", "--sweep", "a=0:1:3", "--time"},
       show,
       std::nullopt,
       "dglplot: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.front() + " " + row.args.back());
    std::ostringstream err;
    const std::optional<ParsedArgs> parsed =
        ParseArgs(row.args, AllOptions(), err, messages::Language::English);
    ASSERT_TRUE(parsed) << err.str();
    const std::optional<CommandOptions> options = ReadCommandOptions(
        *parsed, err, messages::Language::English, row.rules);
    EXPECT_EQ(options.has_value(), row.kind.has_value());
    if (options && row.kind) {
      EXPECT_EQ(options->kind, *row.kind);
    }
    EXPECT_TRUE(err.str().starts_with(row.err)) << err.str();
    EXPECT_EQ(err.str().empty(), row.err.empty()) << err.str();
  }
}

}  // namespace
}  // namespace cli
