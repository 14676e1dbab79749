// dglplot solve for systems of n equations: --ode, --init, --method, the
// tolerances, --plot, --sample and --start by name; the numbers against
// known solutions and the errors of bad input.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"

namespace cli {
namespace {

using testing::Outcome;

// Solve gives the raw outcome. Json and Rows turn the two output formats into values, so the tests
// can compare numbers against known solutions instead of comparing text.
class OdeCommandTest : public testing::CommandLineFixture {
 protected:
  static Outcome Solve(std::vector<std::string> options) {
    options.insert(options.begin(), "solve");
    return Run(options);
  }
  // Appends `--json -`, which sends the JSON to standard output, and expects success. It uses
  // EXPECT because ASSERT needs a function that returns void.
  static nlohmann::json Json(std::vector<std::string> options) {
    options.insert(options.end(), {"--json", "-"});
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    return nlohmann::json::parse(outcome.out);
  }
  // The rows of a CSV, each split at its commas (the header first).
  static std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
      // The reference stays valid while this row is filled, since rows grows only at the next
      // line.
      std::vector<std::string>& row = rows.emplace_back();
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, ',');) {
        row.push_back(cell);
      }
    }
    return rows;
  }
};

// The three equations fix the order x, y, z that the columns and the states follow. Parameters
// come both as a list and singly, so both forms are in use. Tests copy this list and append to it.
const std::vector<std::string> kLorenz = {
    "--ode",   "x' = s*(y-x)",      "--ode",   "y' = x*(r-z)-y",
    "--ode",   "z' = x*y-b*z",      "--param", "s=10, r=28",
    "--param", "b=2.6666666666667", "--init",  "x=1,y=1,z=1"};

// Away from the origin, the equations give x = y, z = r-1 = 27 and x² = b*(r-1) = 2.6667*27 = 72,
// hence the roots of 72.
TEST_F(OdeCommandTest, LorenzHasItsColumnsAndItsThreeSaddles) {
  std::vector<std::string> options = kLorenz;
  options.insert(options.end(), {"--t1", "20", "--equilibria"});
  const nlohmann::json json = Json(options);
  const nlohmann::json& equilibria = json["equilibria"];
  ASSERT_EQ(equilibria.size(), 3u) << equilibria;
  // In rising x: (−√72, −√72, 27), the origin, (√72, √72, 27).
  const double root = std::sqrt(72.0);
  const double xs[] = {-root, 0.0, root};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const nlohmann::json& e = equilibria[k];
    EXPECT_EQ(e["kind"], "saddle");
    EXPECT_EQ(e["stable"], false);
    EXPECT_NEAR(e["state"]["x"].get<double>(), xs[k], 1e-9);
    EXPECT_NEAR(e["state"]["z"].get<double>(), k == 1 ? 0.0 : 27.0, 1e-9);
    // The origin has one growing direction. The outer two points have a growing complex pair,
    // which counts as two.
    EXPECT_EQ(e["unstable_dimension"], k == 1 ? 1 : 2);
    if (k != 1) {
      // Each eigenvalue is a pair of real and imaginary part, the real one first here. The values
      // agree with the trace: -13.8546 + 2*0.0940 = -13.6666, and -(s+1+b) is -13.6667.
      const nlohmann::json& l = e["eigenvalues"];
      EXPECT_NEAR(l[0][0].get<double>(), -13.8546, 1e-4);
      EXPECT_NEAR(l[1][0].get<double>(), 0.0940, 1e-4);
      // The absolute value leaves open which member of the conjugate pair comes first.
      EXPECT_NEAR(std::fabs(l[1][1].get<double>()), 10.1945, 1e-4);
    }
  }
  const Outcome csv = Solve(kLorenz);
  ASSERT_EQ(csv.exit_code, kExitOk) << csv.err;
  EXPECT_EQ(Rows(csv.out).front(),
            (std::vector<std::string>{"curve", "t", "x", "y", "z"}));
}

TEST_F(OdeCommandTest, PicturesOfChosenAxes) {
  // One plane of two variables and one curve over time, because t is an axis but not a variable.
  for (const char* axes : {"x,z", "t,x"}) {
    SCOPED_TRACE(axes);
    std::vector<std::string> options = kLorenz;
    options.insert(options.end(), {"--plot", axes, "--png", "lorenz.png"});
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    EXPECT_TRUE(std::filesystem::file_size("lorenz.png") > 1000);
  }
}

TEST_F(OdeCommandTest, SecondOrderKeepsThePendulumsEnergy) {
  const Outcome outcome =
      Solve({"--ode", "x'' = -sin(x)", "--init", "x=1,x'=0", "--t1", "20"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const auto rows = Rows(outcome.out);
  ASSERT_EQ(rows.front(), (std::vector<std::string>{"curve", "t", "x", "x'"}));
  ASSERT_GT(rows.size(), 100u);
  // The energy v²/2 - cos(x) is constant along a solution. At the start v is 0 and x is 1, which
  // leaves -cos(1), about -0.5403.
  const double energy = -std::cos(1.0);
  // Row 0 is the header. In the others, column 1 is t, column 2 is x and column 3 is x'.
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const double x = std::stod(rows[k][2]);
    const double v = std::stod(rows[k][3]);
    ASSERT_NEAR(v * v / 2 - std::cos(x), energy, 1e-7) << rows[k][1];
  }
  // Compared as text: the last row must print the end time exactly.
  EXPECT_EQ(rows.back()[1], "20");
}

TEST_F(OdeCommandTest, Dop853StaysOnTheCircleForTenPeriods) {
  const Outcome outcome =
      Solve({"--ode", "x' = -y", "--ode", "y' = x", "--init", "x=1,y=0", "--t1",
             "62.83185307179586", "-e", "1e-13", "--method", "dop853",
             "--sample", "0.25"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const auto rows = Rows(outcome.out);
  // t1 is 20π, about 62.83. With steps of 0.25 the last multiple below it is 251*0.25 = 62.75, so
  // there are 252 samples, and t1 itself gets no row.
  ASSERT_EQ(rows.size(), 253u);  // the header, t = 0, 0.25, …, 62.75
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const double t = std::stod(rows[k][1]);
    ASSERT_NEAR(t, 0.25 * static_cast<double>(k - 1), 1e-12);
    ASSERT_NEAR(std::stod(rows[k][2]), std::cos(t), 1e-11) << t;
    ASSERT_NEAR(std::stod(rows[k][3]), std::sin(t), 1e-11) << t;
  }
}

// van der Pol with μ = 1000: dopri5 ends at once with "stiff" and says
// which method computes it; rodas reaches t = 3000 (Radau at 1e-10 gives
// x(3000) = −1.51060694).
TEST_F(OdeCommandTest, AStiffProblemNamesRodasAndRodasSolvesIt) {
  const std::vector<std::string> vdp = {
      "--dx", "y",   "--dy", "1000*(1-x*x)*y-x",
      "--t0", "0",   "--t1", "3000",
      "--x0", "2",   "--y0", "0",
      "-e",   "1e-6"};
  // Does not go through Json, because this test also needs the hint on standard error.
  std::vector<std::string> explicit_run = vdp;
  explicit_run.insert(explicit_run.end(), {"--json", "-"});
  const Outcome stiff = Solve(explicit_run);
  // Stopping early still counts as success; the curve's forward_end tells how it ended.
  ASSERT_EQ(stiff.exit_code, kExitOk) << stiff.err;
  EXPECT_NE(stiff.err.find("--method rodas"), std::string::npos) << stiff.err;
  const nlohmann::json curve = nlohmann::json::parse(stiff.out)["curves"][0];
  EXPECT_EQ(curve["forward_end"], "stiff");
  // A point is t followed by the state. The explicit method has to give up before t = 10 of 3000,
  // not grind on.
  EXPECT_LT(curve["points"].back()[0].get<double>(), 10.0);

  std::vector<std::string> rodas = vdp;
  rodas.insert(rodas.end(), {"--method", "rodas"});
  const nlohmann::json solved = Json(rodas);
  const nlohmann::json& end = solved["curves"][0]["points"].back();
  EXPECT_EQ(solved["curves"][0]["forward_end"], "reached");
  // The end time must be hit exactly, while x below may differ by 1e-4, much more than the
  // tolerance of 1e-6 asked for.
  EXPECT_EQ(end[0].get<double>(), 3000.0);
  EXPECT_NEAR(end[1].get<double>(), -1.51060694, 1e-4);
  EXPECT_EQ(solved["problem"]["method"], "rodas");
}

// -f with an option of the engine: y' = cos(x)*y in binary64, against the
// exact solution y(−8)·exp(sin x − sin(−8)).
TEST_F(OdeCommandTest, TheSingleEquationByTheEngine) {
  const Outcome outcome =
      Solve({"-f", "cos(x)*y", "--xmin", "-8", "--xmax", "0", "--y0", "0.5",
             "-e", "1e-12", "--method", "dop853", "--sample", "0.5"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const auto rows = Rows(outcome.out);
  ASSERT_EQ(rows.front(), (std::vector<std::string>{"curve", "t", "x", "y"}));
  // The range of 8 is 16 steps of 0.5, so the last sample falls on the end and gives 17 rows,
  // unlike a range that is no multiple of the step.
  ASSERT_EQ(rows.size(), 18u);  // the header, x = −8, −7.5, …, 0
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const double x = std::stod(rows[k][1]);
    // The equation's x appears twice, as the time column and as a column of its own.
    ASSERT_NEAR(std::stod(rows[k][2]), x, 1e-12);
    ASSERT_NEAR(std::stod(rows[k][3]),
                0.5 * std::exp(std::sin(x) - std::sin(-8.0)), 1e-10)
        << x;
  }
  // Its plot file belongs to the single equation's own computation.
  EXPECT_EQ(Solve({"-f", "y", "--method", "rodas", "-o", "a.qkr"}).exit_code,
            kExitUsage);
}

TEST_F(OdeCommandTest, AStartByNameTakesTheRestFromTheProblem) {
  std::vector<std::string> options = kLorenz;
  options.insert(options.end(), {"--t1", "1", "--start", "z=5"});
  const nlohmann::json json = Json(options);
  // The first curve is that of --init; --start adds a second one.
  ASSERT_EQ(json["curves"].size(), 2u);
  // Only z was typed. x and y keep the 1 from --init.
  EXPECT_EQ(json["curves"][1]["state"],
            (nlohmann::json{{"x", 1}, {"y", 1}, {"z", 5}}));
}

// A problem's trajectory that ends before t1 is a result: exit 0 and its
// outputs, one line on standard error saying where and why; a stopping
// event says nothing. The fault holds the whole state by name.
TEST_F(OdeCommandTest, AnEarlyEndIsOneLineAndTheRunGoesOn) {
  const struct Row {
    std::vector<std::string> options;
    const char* end;
    const char* err;  // "" for none
  } rows[] = {
      {{"--ode", "x' = x", "--init", "x=1", "--t1", "100"},
       "left_box",
       "verlässt den Bereich des Bildes"},
      {{"--ode", "x' = -y", "--ode", "y' = x", "--init", "x=1,y=0", "--t1",
        "1e5"},
       "step_budget",
       "vor t1 = 1e+05: sie hat ihre 200000 Schritte getan"},
      {{"--ode", "x' = x^2", "--init", "x=1", "--t1", "2"},
       "fault",
       "vor t1 = 2: Schrittweite zu klein"},
      {{"--ode", "x' = -y", "--ode", "y' = x", "--init", "x=1,y=0", "--event",
        "y=0:stop"},
       "event",
       ""},
      {{"--ode", "x' = -y", "--ode", "y' = x", "--init", "x=1,y=0"},
       "reached",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options[1] + " " + row.options.back());
    std::vector<std::string> options = row.options;
    options.insert(options.end(), {"--json", "-"});
    const Outcome outcome = Solve(options);
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    const nlohmann::json curve =
        nlohmann::json::parse(outcome.out)["curves"][0];
    EXPECT_EQ(curve["forward_end"], row.end);
    if (*row.err == '\0') {
      EXPECT_EQ(outcome.err, "");
    } else {
      EXPECT_TRUE(outcome.err.starts_with("dglplot: die Bahn endet bei t = "))
          << outcome.err;
      EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
  }
}

// The fault of a system of one variable: t and the state by the variable's
// name, never the picture's axes (t, x) under the keys x and y.
TEST_F(OdeCommandTest, AFaultHoldsTheStateByName) {
  const nlohmann::json fault = Json({"--ode", "u' = sqrt(-1-u)", "--init",
                                     "u=1", "--t1", "2"})["curves"][0]["fault"];
  ASSERT_TRUE(fault.is_object()) << fault;
  EXPECT_EQ(fault["code"], 207);
  EXPECT_EQ(fault["message"], "Unzulässige Werte");
  EXPECT_FALSE(fault.contains("x")) << fault;
  EXPECT_FALSE(fault.contains("y")) << fault;
  EXPECT_EQ(fault["state"], (nlohmann::json{{"u", 1}})) << fault;
  EXPECT_EQ(fault["t"], 0) << fault;
}

TEST_F(OdeCommandTest, BadInputIsOneLine) {
  const struct Row {
    std::vector<std::string> options;
    int exit_code;
    const char* err;
  } rows[] = {
      {{"--ode", "x = 1", "--init", "x=0"}, kExitUsage, "NAME' = "},
      {{"--ode", "x' = y", "--ode", "x'' = 1", "--init", "x=0"},
       kExitUsage,
       "x hat schon eine Gleichung"},
      {{"--ode", "x' = 1", "--ode", "y' = 2"}, kExitUsage, "Anfangswert von x"},
      {{"--ode", "x' = 1", "--init", "x=0,q=1"}, kExitUsage, "q ist keine"},
      {{"--ode", "x' = 1", "--init", "x=1,x=2"},
       kExitUsage,
       "--init: der Wert von x steht doppelt"},
      {{"--ode", "x'' = 1", "--init", "x=1,x'=0,X=2"},
       kExitUsage,
       "--init: der Wert von X steht doppelt"},
      {{"--dx", "y", "--start", "x=1,x=2"},
       kExitUsage,
       "--start: der Wert von x steht doppelt"},
      {{"--ode", "t' = 1", "--init", "t=0"},
       kExitUsage,
       "--ode: t ist kein Variablenname"},
      {{"--ode", "sin' = 1", "--init", "sin=0"},
       kExitUsage,
       "--ode: sin ist kein Variablenname"},
      {{"--ode", "x' = 1", "--ode", "Pi'' = 1", "--init", "x=0,Pi=0,Pi'=0"},
       kExitUsage,
       "--ode: Pi ist kein Variablenname"},
      {{"--ode", "x' = 1", "--init", "x=zero"}, kExitDataError, "keine Zahl"},
      {{"--ode", "k' = 1", "--param", "K=1", "--init", "k=0"},
       kExitUsage,
       "K ist eine Variable des Systems, kein Parameter"},
      // The eye's elevation is refused beyond the pole, not clamped.
      {{"--ode", "x' = y", "--ode", "y' = z", "--ode", "z' = -x", "--init",
        "x=1,y=0,z=0", "--plot", "x,y,z", "--view3", "30,95"},
       kExitUsage,
       "ELEVATION von -90 bis 90: \"30,95\""},
      {{"--ode", "x' = y", "--ode", "y' = z", "--ode", "z' = -x", "--init",
        "x=1,y=0,z=0", "--plot", "x,y,z", "--view3", "inf,10"},
       kExitUsage,
       "--view3"},
      // A character outside code page 437 is named as -f names it; one
      // inside shows as typed under its caret.
      {{"--ode", "x' = x\u00D72", "--init", "x=1"},
       kExitDataError,
       "Eingabefehler: die Formel enth\u00E4lt Zeichen au\u00DFerhalb von "
       "Codepage 437: x' = x\u00D72\n"},
      {{"--ode", "x' = 1", "--init", "x=1", "--def", "a=x\u00D72"},
       kExitDataError,
       "Codepage 437: a=x\u00D72\n"},
      {{"--dx", "y", "--event", "x\u00D72=0"},
       kExitDataError,
       "Codepage 437: x\u00D72=0\n"},
      {{"--dx", "y", "--section", "x\u00D72=0"},
       kExitDataError,
       "Codepage 437: x\u00D72=0\n"},
      {{"--ode", "x' = x*\u00E4", "--init", "x=1"},
       kExitCompileError,
       "x*\u00E4\n  ^\n"},
      {{"--ode", "x' = 1", "--init", "x=1", "--def", "a=x*\u00E4"},
       kExitCompileError,
       "x*\u00E4\n"},
      // A section has no stop: the flags it lists are its own.
      {{"--dx", "y", "--section", "y=0:up:stop"},
       kExitUsage,
       "--section \"y=0:up:stop\": unbekannter Zusatz \":stop\" (up, down)\n"},
      {{"--dx", "y", "--event", "y=0:sideways"},
       kExitUsage,
       "unbekannter Zusatz \":sideways\" (up, down, stop)\n"},
      {{"--dx", "y", "--section", "y0"},
       kExitUsage,
       "--section \"y0\": erwartet LINKS=RECHTS[:up|:down]\n"},
      {{"--dx", "y", "--section", "y=0:up:down"},
       kExitUsage,
       "\":down\" zu viel (eine Richtung)\n"},
      {{"--ode", "x' = q", "--init", "x=0"}, kExitCompileError, ""},
      {{"--dx", "y", "--method", "rk45"}, kExitUsage, "rk45"},
      {{"--dx", "y", "--rtol", "0"}, kExitDataError, "--rtol"},
      {{"--dx", "y", "--atol", "-1e-9"}, kExitDataError, "--atol"},
      {{"--dx", "y", "--plot", "x,x"}, kExitUsage, "--plot"},
      {{"--dx", "y", "--plot", "x,w"}, kExitUsage, "--plot"},
      {{"--dx", "y", "--sample", "0"}, kExitDataError, "--sample"},
      {{"--dx", "y", "--sample", "1e-9"}, kExitUsage, "1000000"},
      {{"--dx", "y", "--t1", "1", "--sample", "1e-6"}, kExitUsage, "1e-06"},
      {{"--dx", "y", "--start", "w=1"}, kExitUsage, "w ist keine"},
      {{"--ode", "x' = 1", "--init", "x=0", "-f", "y"}, kExitUsage, "-f"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options[1] + " " + row.options.back());
    const Outcome outcome = Solve(row.options);
    EXPECT_EQ(outcome.exit_code, row.exit_code) << outcome.err;
    EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace
}  // namespace cli
