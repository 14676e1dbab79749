// Named parameters on the command line: --param, --sweep and --exact, their
// errors, and what they add to the data files and the picture.

#include "cli/parameter_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "bgi/png/golden.h"
#include "bgi/png/png_image.h"
#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "cli/json_values.h"
#include "draw/draw_layers.h"
#include "files/temp_dir_for_test.h"
#include "messages/language.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

// k*y from x = 0 with y = 1: y = exp(k*x).
const std::vector<std::string> kGrowth = {"solve", "-f",     "k*y", "--xmin",
                                          "0",     "--xmax", "2",   "--y0",
                                          "1",     "-e",     "1e-9"};

class ParameterOptionsTest : public testing::CommandLineFixture {
 protected:
  static Outcome Solve(const std::vector<std::string>& options) {
    std::vector<std::string> args = kGrowth;
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }
};

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cells_in(line + ",");
    for (std::string cell; std::getline(cells_in, cell, ',');) {
      cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

long double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Each bad option is one line naming what is wrong, exit 64, and no file.
TEST_F(ParameterOptionsTest, BadParametersExit64WithOneLineNamingTheEntry) {
  const struct {
    std::vector<std::string> options;
    std::string says;
  } rows[] = {
      {{"--param", "k=0.5", "--param", "a=2"},
       "die Formel benutzt a nicht: \"a=2\""},
      {{"--param", "k=0.5", "--param", "K=1"}, "Parameter 2 \"K=1\""},
      {{"--param", "k=1,k=2"}, "Parameter 2 \"k=2\": der Name kommt schon vor"},
      {{"--param", "x=1"}, "Parameter 1 \"x=1\": x, y, t und Funktionen"},
      {{"--param", "t=1"}, "\"t=1\": x, y, t"},
      {{"--param", "exp=1"}, "\"exp=1\""},
      {{"--param", "k=zwei"}, "\"k=zwei\": der Wert ist keine Zahl"},
      {{"--param", "k=1e40"}, "der Wert ist keine Zahl"},
      {{"--param", "k"}, "\"k\": es fehlt NAME=WERT"},
      {{"--param", "k7=1"}, "1 bis 6 Buchstaben"},
      {{"--param",
        "a=1,b=1,c=1,d=1,e=1,f=1,g=1,h=1,i=1,j=1,k=1,l=1,m=1,n=1,o=1,p=1",
        "--param",
        "q=1,r=1,s=1,u=1,v=1,w=1,z=1,aa=1,ab=1,ac=1,ad=1,ae=1,af=1,ag=1,ah=1,"
        "ai=1,aj=1"},
       "Parameter 33 \"aj=1\": höchstens 32"},
      {{"--sweep", "k=0:1"}, "erwartet NAME=VON:BIS:ANZAHL"},
      {{"--sweep", "k=0:1:x"}, "erwartet NAME=VON:BIS:ANZAHL"},
      {{"--sweep", "k=a:1:3"}, "erwartet NAME=VON:BIS:ANZAHL"},
      {{"--sweep", "k:0:1:3"}, "erwartet NAME=VON:BIS:ANZAHL"},
      {{"--sweep", "k=0:1:1"}, "ANZAHL muss 2 bis 16 sein"},
      {{"--sweep", "k=0:1:17"}, "ANZAHL muss 2 bis 16 sein"},
      {{"--sweep", "k=1:1:5"}, "VON und BIS sind gleich"},
      {{"--sweep", "y=0:1:3"}, "x, y, t und Funktionen"},
      {{"--param", "k=1", "--sweep", "k=0:1:3"},
       "k ist schon mit --param gegeben"},
      {{"--param", "k=1", "--sweep", "q=0:1:3"}, "die Formel benutzt q nicht"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.says);
    std::vector<std::string> options = {"--csv", "a.csv", "--png", "a.png"};
    options.insert(options.end(), row.options.begin(), row.options.end());
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_TRUE(outcome.err.starts_with("dglplot: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(row.says), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
        << outcome.err;
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
  }
  // English too, and a name without a value is still the compiler's error.
  // --param takes a list as the Parameter dialog does: a decimal comma
  // splits the value.
  const Outcome english =
      Run({"--lang", "en", "solve", "-f", "k*y", "--param", "k=1,5"});
  EXPECT_EQ(english.exit_code, kExitUsage);
  EXPECT_NE(english.err.find("parameter 2 \"5\": expected NAME=VALUE"),
            std::string::npos)
      << english.err;
  const Outcome unknown = Solve({"--csv", "a.csv"});
  EXPECT_EQ(unknown.exit_code, kExitCompileError);
  EXPECT_NE(unknown.err.find("Unbekannte Funktion"), std::string::npos);
}

// k*y with k = 0.5 gives the numbers of 0.5*y, and --exact exp(k*x) the
// known solution's value and error at every point, the largest error within
// the accuracy.
TEST_F(ParameterOptionsTest, ExactGivesValueAndErrorAtEveryPoint) {
  const Outcome typed = Run({"solve", "-f", "0.5*y", "--xmin", "0", "--xmax",
                             "2", "--y0", "1", "-e", "1e-9", "--csv", "-"});
  const Outcome named = Solve({"--param", "k=0.5", "--csv", "-"});
  ASSERT_EQ(named.exit_code, kExitOk) << named.err;
  EXPECT_EQ(named.out, typed.out);

  const Outcome exact =
      Solve({"--param", "k=0.5", "--exact", "exp(k*x)", "--csv", "-"});
  ASSERT_EQ(exact.exit_code, kExitOk) << exact.err;
  const auto rows = CsvRows(exact.out);
  ASSERT_GT(rows.size(), 50u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"curve", "x", "y", "exact", "error"}));
  long double largest = 0.0L;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 5u);
    const long double x = Number(rows[r][1]);
    const long double y = Number(rows[r][2]);
    // The formula is evaluated in Real6 arithmetic: about 12 digits.
    EXPECT_NEAR(Number(rows[r][3]), std::exp(0.5L * x), 1e-11L);
    EXPECT_NEAR(Number(rows[r][4]), y - Number(rows[r][3]), 1e-15L * y);
    largest = std::max(largest, std::fabs(Number(rows[r][4])));
  }
  EXPECT_LT(largest, 1e-6L * std::exp(1.0L));

  const Outcome outcome =
      Solve({"--param", "k=0.5", "--exact", "exp(k*x)", "--json", "-"});
  ASSERT_EQ(outcome.exit_code, kExitOk);
  const Json json = Json::parse(outcome.out);
  EXPECT_EQ(json["problem"]["parameters"], Json::parse(R"({"k": 0.5})"));
  EXPECT_DOUBLE_EQ(json["exact"]["max_error"].get<double>(), largest);
  EXPECT_EQ(json["curves"][0]["exact"].size(),
            json["curves"][0]["points"].size());

  // A known solution that does not compile is the compiler's error.
  const Outcome bad = Solve({"--param", "k=0.5", "--exact", "exp(q*x)"});
  EXPECT_EQ(bad.exit_code, kExitCompileError);
}

// A sweep: one curve per value, each with its value in the data and in
// the legend, in the palette's curve colours.
TEST_F(ParameterOptionsTest, SweepCarriesEveryValueAndDrawsItsLegend) {
  const Outcome csv = Solve({"--sweep", "k=-1:1:3", "--csv", "-"});
  ASSERT_EQ(csv.exit_code, kExitOk) << csv.err;
  const auto rows = CsvRows(csv.out);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"curve", "k", "x", "y"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const int curve = std::atoi(rows[r][0].c_str());
    const long double k = curve - 1;  // -1, 0, 1
    EXPECT_EQ(Number(rows[r][1]), k);
    const long double x = Number(rows[r][2]);
    EXPECT_NEAR(Number(rows[r][3]), std::exp(k * x), 1e-6L * std::exp(2.0L));
  }
  EXPECT_EQ(rows.back()[0], "2");

  const Json json =
      Json::parse(Solve({"--sweep", "k=-1:1:3", "--json", "-"}).out);
  ASSERT_EQ(json["curves"].size(), 3u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(json["curves"][c]["parameter"], c - 1);
  }

  const Outcome png = Solve({"--sweep", "k=-1:1:3", "--lines", "--exact",
                             "exp(k*x)", "--png", "sweep.png"});
  ASSERT_EQ(png.exit_code, kExitOk) << png.err;
  std::string error;
  const std::optional<bgi::Framebuffer> picture =
      bgi::ReadPng("sweep.png", error);
  ASSERT_TRUE(picture) << error;
  EXPECT_TRUE(bgi::MatchesGolden(
      *picture, std::string(DGLPLOT_CLI_TESTDATA) + "/golden/sweep.png"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(std::count(picture->Pixels().begin(), picture->Pixels().end(),
                         draw::AddedCurveColour(i)),
              0);
  }
}

// A view typed beside a sweep stands as it is, for every kind of problem:
// it is not replaced by the range of the sweep's curves.
TEST_F(ParameterOptionsTest, SweepKeepsATypedView) {
  struct Row {
    std::vector<std::string> args;
  };
  const Row rows[] = {
      {{"solve", "-f", "k*y", "--sweep", "k=0:1:3", "--view", "-4,-1,0,3"}},
      {{"solve", "--dx", "-k*x", "--dy", "1", "--t0", "0", "--t1", "2", "--x0",
        "1", "--y0", "0", "--sweep", "k=0:1:3", "--view", "-4,-1,0,3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[2]);
    std::vector<std::string> args = row.args;
    args.insert(args.end(), {"--json", "-"});
    const Outcome outcome = Run(args);
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    const Json axes = Json::parse(outcome.out)["axes"];
    EXPECT_EQ(axes["x"]["min"], -4);
    EXPECT_EQ(axes["x"]["max"], -1);
    EXPECT_EQ(axes["y"]["min"], 0);
    EXPECT_EQ(axes["y"]["max"], 3);
  }
}

// A system's sweep: dx/dt = -k*x, dy/dt = 1 from (1, 0) has
// x = exp(-k*t), y = t for each value; the values go into CSV, JSON and the
// legend, and the first value's added trajectories follow the sweep's.
TEST_F(ParameterOptionsTest, SystemSweepDrawsEachValuesTrajectory) {
  const std::vector<std::string> decay = {
      "solve", "--dx", "-k*x", "--dy", "1",  "--t0", "0",       "--t1",   "2",
      "--x0",  "1",    "--y0", "0",    "-e", "1e-9", "--sweep", "k=0:1:3"};
  auto solve = [&](std::vector<std::string> more) {
    more.insert(more.begin(), decay.begin(), decay.end());
    return Run(more);
  };
  const Outcome csv = solve({"--start", "0.5,0", "--csv", "-"});
  ASSERT_EQ(csv.exit_code, kExitOk) << csv.err;
  const auto rows = CsvRows(csv.out);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"curve", "k", "t", "x", "y"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const int curve = std::atoi(rows[r][0].c_str());
    if (curve == 3) {
      EXPECT_EQ(rows[r][1], "");  // the added trajectory, at k = 0
      continue;
    }
    const long double k = curve * 0.5L;
    EXPECT_EQ(Number(rows[r][1]), k);
    const long double t = Number(rows[r][2]);
    EXPECT_NEAR(Number(rows[r][3]), std::exp(-k * t), 1e-7L);
    EXPECT_NEAR(Number(rows[r][4]), t, 1e-7L);
  }
  EXPECT_EQ(rows.back()[0], "3");

  const Json json = Json::parse(solve({"--json", "-"}).out);
  EXPECT_EQ(json["problem"]["parameters"], Json::parse(R"({"k": 0})"));
  EXPECT_EQ(json["curves"][1]["parameter"], 0.5);

  const Outcome picture = solve({"--lines", "--svg", "sweep.svg"});
  ASSERT_EQ(picture.exit_code, kExitOk) << picture.err;
  const std::string svg = files::testing::ReadBytes("sweep.svg");
  for (const char* entry :
       {">k = 0</text>", ">k = 0.5</text>", ">k = 1</text>"}) {
    EXPECT_NE(svg.find(entry), std::string::npos) << entry;
  }

  // The time picture shows no family; an unused name is refused as usual.
  const Outcome time = solve({"--time", "--png", "t.png"});
  EXPECT_EQ(time.exit_code, kExitUsage);
  EXPECT_NE(time.err.find("--time"), std::string::npos) << time.err;
  EXPECT_EQ(std::count(time.err.begin(), time.err.end(), '\n'), 1) << time.err;
  EXPECT_FALSE(fs::exists("t.png"));
  const Outcome unused = Run({"solve", "--dx", "y", "--sweep", "q=0:1:3"});
  EXPECT_EQ(unused.exit_code, kExitUsage);
  EXPECT_NE(unused.err.find("benutzt q"), std::string::npos) << unused.err;
}

}  // namespace
}  // namespace cli
