// dglplot continue: the bifurcation diagram's files, and one line with exit
// 64 for every bad --vary.
#include "cli/continue_command.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/command_line_fixture_for_test.h"
#include "messages/language.h"

namespace cli {
namespace {

using testing::Outcome;

class ContinueCommandTest : public testing::CommandLineFixture {
 protected:
  // dglplot continue with the Brusselator and `options` after it.
  static Outcome Brusselator(
      std::vector<std::string> options,
      messages::Language language = messages::Language::German) {
    std::vector<std::string> args = {"continue",
                                     "--ode",
                                     "x' = 1 - (b+1)*x + x^2*y",
                                     "--ode",
                                     "y' = b*x - x^2*y",
                                     "--init",
                                     "x=1,y=1"};
    args.insert(args.end(), options.begin(), options.end());
    return Run(args, language);
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(ContinueCommandTest, JsonHoldsTheBranchAndTheHopfPoint) {
  const Outcome outcome = Brusselator({"--vary", "b=0.5:4", "--json", "-"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["parameter"], "b");
  ASSERT_GE(json["branches"].size(), 1u);
  const nlohmann::json& branch = json["branches"][0];
  EXPECT_EQ(branch["kind"], "equilibria");
  for (const nlohmann::json& point : branch["points"]) {
    const double b = point["value"];
    EXPECT_NEAR(point["state"]["y"].get<double>(), b, 1e-9);
    if (std::fabs(b - 2.0) > 1e-6) {
      EXPECT_EQ(point["stable"].get<bool>(), b < 2.0) << b;
    }
  }
  ASSERT_EQ(json["special_points"].size(), 1u);
  const nlohmann::json& hopf = json["special_points"][0];
  EXPECT_EQ(hopf["type"], "hopf");
  EXPECT_NEAR(hopf["value"].get<double>(), 2.0, 1e-7);
  EXPECT_NEAR(hopf["state"]["x"].get<double>(), 1.0, 1e-7);
}

// FROM of --vary is the nearest binary64 of its text, as every typed number
// of a system: the branch starts there, on the equilibrium y = b of this
// Brusselator.
TEST_F(ContinueCommandTest, TheBranchStartsAtFromWithAllItsDigits) {
  const Outcome outcome =
      Brusselator({"--vary", "b=0.1234567890123456:1", "--json", "-"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const nlohmann::json first =
      nlohmann::json::parse(outcome.out)["branches"][0]["points"][0];
  EXPECT_EQ(first["value"].get<double>(), 0.1234567890123456);
  EXPECT_NEAR(first["state"]["y"].get<double>(), 0.1234567890123456, 1e-15);
}

TEST_F(ContinueCommandTest, CsvAndPictureFilesTogether) {
  const Outcome outcome =
      Brusselator({"--vary", "b=0.5:4", "--plot", "b,y", "--csv", "d.csv",
                   "--png", "d.png", "--svg", "d.svg"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const std::string csv = ReadFile("d.csv");
  // The cycles of the Hopf point add the period's column.
  EXPECT_TRUE(csv.starts_with("branch,kind,value,x,y,stable,period\n")) << csv;
  EXPECT_NE(csv.find("\n0,equilibria,0.5,1,0.5,1,\n"), std::string::npos);
  EXPECT_NE(csv.find("\n1,cycles,2,1,2,1,6.28318"), std::string::npos);
  EXPECT_TRUE(ReadFile("d.png").starts_with("\x89PNG"));
  EXPECT_NE(ReadFile("d.svg").find(">HB<"), std::string::npos);
}

TEST_F(ContinueCommandTest, BadVaryIsOneLineAndExit64) {
  const struct {
    std::vector<std::string> options;
    const char* says;
  } rows[] = {
      {{}, "continue needs --vary"},
      {{"--vary", "b"}, "expected NAME=FROM:TO"},
      {{"--vary", "b=1"}, "expected NAME=FROM:TO"},
      {{"--vary", "b=1:2:3"}, "expected NAME=FROM:TO"},
      {{"--vary", "b=1:1"}, "FROM and TO are equal"},
      {{"--vary", "b=x:2"}, "not a number: \"x\""},
      {{"--vary", "b=1:"}, "not a number"},
      {{"--param", "b=1", "--vary", "q=1:2"}, "q"},
      {{"--vary", "2b=1:2"}, "2b"},
      {{"--vary", "b=0.5:4", "--plot", "b,w"}, "--plot"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.says);
    const Outcome outcome =
        Brusselator(row.options, messages::Language::English);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_NE(outcome.err.find(row.says), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
        << outcome.err;
  }
}

TEST_F(ContinueCommandTest, WithoutOutputTheViewerGetsTheDiagram) {
  std::ostringstream out;
  std::ostringstream err;
  int variable = -1;
  std::size_t special = 0;
  const int exit = RunContinue(
      {"--ode", "x' = r*x - x^3", "--ode", "y' = -y", "--init", "x=0,y=0",
       "--vary", "r=-1:1", "--plot", "y"},
      out, err,
      [&](const ShownDiagram& shown) -> std::optional<std::string> {
        variable = shown.variable;
        special = shown.diagram.special_points.size();
        return std::nullopt;
      },
      messages::Language::German);
  EXPECT_EQ(exit, kExitOk) << err.str();
  EXPECT_EQ(variable, 1);
  EXPECT_EQ(special, 1u);
}

}  // namespace
}  // namespace cli
