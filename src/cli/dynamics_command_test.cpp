// dglplot solve --cycle and --lyapunov: the cycles and exponents in the JSON
// document, one period of each cycle in the CSV, the report lines and the
// exit codes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "cli/json_values.h"
#include "files/temp_dir_for_test.h"

namespace cli {
namespace {

using files::testing::ReadBytes;
using testing::Outcome;

const std::vector<std::string> kVanDerPol = {
    "solve",  "--ode",   "x' = y", "--ode", "y' = (1-x*x)*y-x",
    "--init", "x=2,y=0", "--t1",   "30",    "--method",
    "dop853", "-e",      "1e-12"};

// How many rows of `csv` after its header start with `start`.
int RowsStartingWith(const std::string& csv, const std::string& start) {
  int rows = 0;
  for (std::size_t at = csv.find("\n" + start); at != std::string::npos;
       at = csv.find("\n" + start, at + 1)) {
    ++rows;
  }
  return rows;
}

class DynamicsCommandTest : public testing::CommandLineFixture {
 protected:
  static Outcome Solve(std::vector<std::string> args,
                       const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
};

TEST_F(DynamicsCommandTest, VanDerPolsCycleInTheJsonAndTheReport) {
  const Outcome outcome = Solve(kVanDerPol, {"--cycle", "--json", "v.json"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with(
      "Zyklus: Periode 6.663286859, stabil, durch x=2.008619861, y=0; "
      "Multiplikatoren 1, 0.0008"))
      << outcome.out;
  const Json json = Json::parse(ReadBytes("v.json"));
  ASSERT_EQ(json["cycles"].size(), 1u);
  const Json& cycle = json["cycles"][0];
  EXPECT_NEAR(cycle["period"].get<double>(), 6.663286859323130, 1e-9);
  EXPECT_NEAR(cycle["state"]["x"].get<double>(), 2.008619860874843, 1e-8);
  EXPECT_NEAR(cycle["multipliers"][0][0].get<double>(), 1.0, 1e-6);
  EXPECT_LT(cycle["multipliers"][1][0].get<double>(), 1e-2);
  EXPECT_EQ(cycle["stable"], true);
  EXPECT_NEAR(cycle["maximum"]["x"].get<double>(), 2.008619860874843, 1e-8);
  EXPECT_GT(cycle["points"].size(), 20u);
  EXPECT_FALSE(json.contains("lyapunov"));
}

TEST_F(DynamicsCommandTest, TheReversedCycleIsFoundUnstable) {
  const Outcome outcome =
      Run({"solve", "--ode", "x' = -y", "--ode", "y' = -((1-x*x)*y-x)",
           "--init", "x=2,y=0", "--method", "dop853", "-e", "1e-12", "--cycle",
           "--json", "-"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const Json json = Json::parse(outcome.out);
  ASSERT_EQ(json["cycles"].size(), 1u);
  EXPECT_NEAR(json["cycles"][0]["period"].get<double>(), 6.663286859323130,
              1e-9);
  EXPECT_EQ(json["cycles"][0]["stable"], false);
  // The data took standard output: the report goes to standard error.
  EXPECT_NE(outcome.err.find("instabil"), std::string::npos) << outcome.err;
}

TEST_F(DynamicsCommandTest, NoCycleIsAnEmptyListAndALine) {
  for (const char* dy : {"-x-0.2*y", "-x+0*cos(t)"}) {
    SCOPED_TRACE(dy);
    const Outcome outcome =
        Run({"solve", "--dx", "y", "--dy", dy, "--cycle", "--json", "d.json"});
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    EXPECT_EQ(Json::parse(ReadBytes("d.json"))["cycles"], Json::array());
    EXPECT_EQ(outcome.out,
              "kein Zyklus gefunden (gesucht vom Start und vom Ende der "
              "Bahn)\n");
  }
}

TEST_F(DynamicsCommandTest, LyapunovExponentsOfLorenzSumToTheTrace) {
  const Outcome outcome =
      Run({"solve", "--ode", "x' = 10*(y-x)", "--ode", "y' = x*(28-z)-y",
           "--ode", "z' = x*y-8/3*z", "--init", "x=1,y=1,z=1", "--t1", "50",
           "--method", "dop853", "--lyapunov", "--json", "l.json"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("Lyapunov-Exponenten: ")) << outcome.out;
  const Json exponents = Json::parse(ReadBytes("l.json"))["lyapunov"];
  ASSERT_EQ(exponents.size(), 3u);
  EXPECT_GT(exponents[0].get<double>(), 0.5);
  EXPECT_NEAR(exponents[0].get<double>() + exponents[1].get<double>() +
                  exponents[2].get<double>(),
              -(10.0 + 1.0 + 8.0 / 3.0), 1e-3);
}

TEST_F(DynamicsCommandTest, SampleWritesOnePeriodOfTheCycle) {
  const Outcome outcome =
      Solve(kVanDerPol, {"--cycle", "--sample", "0.5", "--csv", "v.csv"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const std::string csv = ReadBytes("v.csv");
  // Curve 0 the problem's trajectory (t 0 … 30), curve 1 the cycle: its
  // state at 0, 0.5, … 6.5.
  EXPECT_EQ(RowsStartingWith(csv, "1,"), 14);
  EXPECT_NE(csv.find("\n1,0,2.00861986087"), std::string::npos);
}

// In a sweep the first value's cycle follows the sweep's curves, its value
// field empty: m = 1 is van der Pol's, m = 2 the second curve.
TEST_F(DynamicsCommandTest, ASweepsCycleFollowsItsCurvesWithoutAValue) {
  const Outcome outcome =
      Run({"solve",  "--ode",   "x' = y",  "--ode",   "y' = m*(1-x*x)*y-x",
           "--init", "x=2,y=0", "--t1",    "30",      "--method",
           "dop853", "-e",      "1e-12",   "--cycle", "--sample",
           "0.5",    "--sweep", "m=1:2:2", "--csv",   "v.csv"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const std::string csv = ReadBytes("v.csv");
  EXPECT_EQ(csv.rfind("curve,m,t,x,y\n0,1,0,2,0\n", 0), 0u);
  EXPECT_NE(csv.find("\n1,2,0,2,0\n"), std::string::npos);
  EXPECT_EQ(RowsStartingWith(csv, "2,,"), 14);
  EXPECT_NE(csv.find("\n2,,0,2.00861986087"), std::string::npos);
}

}  // namespace
}  // namespace cli
