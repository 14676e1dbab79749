// dglplot solve for systems: which option combinations are taken, the exit
// codes, the shapes of CSV and JSON, and that the pictures come out.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "cli/json_values.h"
#include "cli/system_data_files.h"
#include "compute/system_field.h"
#include "files/temp_dir_for_test.h"
#include "model/axis_scale.h"
#include "real/real6.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using files::testing::ReadBytes;
using files::testing::WriteBytes;
using testing::Outcome;

// Most tests run a whole solve command through the fixture and check its exit code, standard
// output and standard error, or read back the files it wrote under relative names. Options a test
// leaves out fall back to the built-in pendulum, which is why many rows type only one equation or
// a single flag. Two tests at the end skip the command line: they give the CSV and JSON writers a
// result filled in by hand or left empty, so the expected text depends on no solver step.
class SystemCommandTest : public testing::CommandLineFixture {
 protected:
  // The list is taken by value, so putting "solve" in front changes a copy and the caller's table
  // row stays as written.
  static Outcome Solve(std::vector<std::string> options) {
    options.insert(options.begin(), "solve");
    return Run(options);
  }
};

// Counts line ends, so "a\n" is 1 and a last line without its "\n" is not counted.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The mixing message names both options in brackets, and the rows look for either side: --x0
// beside --xmax is found by "(--x0)", --nullclines beside --xmin by "(--xmin)".
TEST_F(SystemCommandTest, OptionCombinationsAndTheirExitCodes) {
  const struct Row {
    std::vector<std::string> options;
    int exit_code;
    const char* err;  // a piece of the message, or "" for none
  } rows[] = {
      // A system option next to a scalar one: one line, exit 64.
      {{"--dx", "y", "-f", "x"}, kExitUsage, "(--dx)"},
      {{"--nullclines", "--xmin", "0"}, kExitUsage, "(--xmin)"},
      {{"--time", "-o", "a.QKR"}, kExitUsage, "(-o)"},
      {{"--x0", "1", "--xmax", "2"}, kExitUsage, "(--x0)"},
      // Shared options are fine with both.
      {{"--dx", "y", "--y0", "0.5", "-e", "1e-6", "--svg", "a.svg"},
       kExitOk,
       ""},
      {{"--equilibria", "--field", "--lines", "--theme", "light", "--start",
        "1,0", "--view", "-4,4,-3,3", "--png", "a.png"},
       kExitOk,
       ""},
      // Bad values.
      {{"--dx", "y", "--t0", "2", "--t1", "1"},
       kExitDataError,
       "t_min = 2 ist nicht kleiner als t_max = 1"},
      {{"--dy", "x", "-e", "0"}, kExitDataError, "e = 0"},
      {{"--x0", "abc"}, kExitDataError, "x(t_min) ist keine Zahl"},
      {{"--t1", "1e99999"}, kExitDataError, "t_max"},
      {{"--dx", "\xE2\x82\xAC"}, kExitDataError, "Codepage 437"},
      {{"--dx", "y", "--start", "1"}, kExitUsage, "--start"},
      {{"--dx", "y", "--theme", "pink"}, kExitUsage, "--theme"},
      {{"--dx", "y", "--csv", "-", "--json", "-"},
       kExitUsage,
       "Standardausgabe"},
      {{"--dx"}, kExitUsage, "--dx"},
      {{"--time=1"}, kExitUsage, "--time=1"},
  };
  for (const Row& row : rows) {
    // Some rows hold a single option, such as a bare --dx; front() and back() are then the same
    // entry.
    SCOPED_TRACE(row.options.front() + " " + row.options.back());
    const Outcome outcome = Solve(row.options);
    EXPECT_EQ(outcome.exit_code, row.exit_code) << outcome.err;
    // An empty piece is found in any text, so a row with "" says nothing about what stands on
    // standard error.
    EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
    // A piece that begins with "(" marks a mixing error. Those rows and the bad values must give
    // exactly one line; the remaining usage errors are free to print more.
    if (row.exit_code == kExitDataError ||
        std::string_view(row.err).starts_with("(")) {
      EXPECT_EQ(LineCount(outcome.err), 1) << outcome.err;
    }
    if (row.exit_code != kExitOk) {
      // The CSV goes to standard output by default, so this shows that a refused run has not begun
      // to write it.
      EXPECT_EQ(outcome.out, "");
    }
  }
}

TEST_F(SystemCommandTest, ParametersMustBeUsedByDxOrDy) {
  const struct Row {
    std::vector<std::string> options;
    int exit_code;
    const char* err;  // a piece of the one line, or "" for none
  } rows[] = {
      {{"--dx", "k*y", "--dy", "-x", "--param", "k=2"}, kExitOk, ""},
      {{"--dx", "y", "--dy", "-k*x", "--param", "k=2"}, kExitOk, ""},
      {{"--dx", "a*y", "--dy", "-b*x", "--param", "a=1", "--param", "B=3"},
       kExitOk,
       ""},
      {{"--dx", "y", "--dy", "-x", "--param", "k=2"},
       kExitUsage,
       "dglplot: keine Gleichung des Systems benutzt k: \"k=2\""},
      {{"--dx", "k*y", "--param", "k=1", "--param", "a=0.5"},
       kExitUsage,
       "benutzt a: \"a=0.5\""},
      {{"--dx", "y", "--param", "t=1"}, kExitUsage, "t und Funktionen"},
      {{"--ode", "x' = k", "--init", "x=0", "--param", "sin=1"},
       kExitUsage,
       "t und Funktionen"},
      {{"--dx", "y", "--param", "k"}, kExitUsage, "--param"},
      {{"--dx", "y", "--sweep", "k=0:1:3"}, kExitUsage, "benutzt k"},
      {{"--dy", "-x", "--exact", "cos(x)"}, kExitUsage, "(--exact)"},
      // A formula that does not compile is reported as such, not as unused.
      {{"--dx", "y+", "--param", "k=2"}, kExitCompileError, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options[1] + " " + row.options.back());
    const Outcome outcome = Solve(row.options);
    EXPECT_EQ(outcome.exit_code, row.exit_code) << outcome.err;
    if (row.exit_code == kExitUsage) {
      EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
      EXPECT_EQ(LineCount(outcome.err), 1) << outcome.err;
      EXPECT_EQ(outcome.out, "");
    }
  }
}

TEST_F(SystemCommandTest, AParameterComputesAsItsValueTyped) {
  const Outcome typed = Solve({"--dx", "y", "--dy", "-4*x"});
  const Outcome named = Solve({"--dx", "y", "--dy", "-k*x", "--param", "k=4"});
  // Without this third run the test would also pass if every k were computed as 4; k=2 must change
  // the numbers.
  const Outcome other = Solve({"--dx", "y", "--dy", "-k*x", "--param", "k=2"});
  ASSERT_EQ(named.exit_code, kExitOk) << named.err;
  EXPECT_EQ(named.out, typed.out);
  EXPECT_NE(named.out, other.out);
}

// Every number of a system, typed on the command line or in a problem file,
// reaches the engine as the nearest binary64 of its text: a parameter
// computes what its literal computes, t1 is where the run ends. The single
// equation keeps its 6-byte reals (1.234567890124), also where the engine
// computes it or its events.
TEST_F(SystemCommandTest, TypedNumbersOfASystemKeepAllTheirDigits) {
  WriteBytes("exact.sys",
             "# dglplot system\ndx/dt = k\ndy/dt = 0\nt0 = 0\n"
             "t1 = 6.283185307179586\nx0 = 0.1234567890123456\ny0 = 0\n"
             "e = 1.234567890123456e-9\nk = 1.234567890123456\n");
  const struct Row {
    std::vector<std::string> options;
    const char* pointer;  // into the JSON document
    double expected;
  } rows[] = {
      {{"--dx", "y", "--dy", "-x", "--t1", "6.283185307179586"},
       "/problem/t_max",
       6.283185307179586},
      {{"--dx", "0", "--dy", "0", "--x0", "0.1234567890123456"},
       "/curves/0/points/0/1",
       0.1234567890123456},
      {{"--dx", "y", "--dy", "-x", "-e", "1.234567890123456e-9"},
       "/problem/rtol",
       1.234567890123456e-9},
      {{"--ode", "x' = k", "--param", "k=1.234567890123456", "--init", "x=0",
        "--t1", "1"},
       "/curves/0/points/-/1",
       1.234567890123456},
      {{"--ode", "x' = 1.234567890123456", "--init", "x=0", "--t1", "1"},
       "/curves/0/points/-/1",
       1.234567890123456},
      {{"--ode", "x' = 1", "--init", "x=0", "--t1", "6.283185307179586"},
       "/curves/0/points/-/0",
       6.283185307179586},
      {{"--ode", "x' = 1", "--init", "x=0", "--t0", "0.1234567890123456"},
       "/curves/0/points/0/0",
       0.1234567890123456},
      {{"--problem", "exact.sys"}, "/problem/t_max", 6.283185307179586},
      {{"--problem", "exact.sys"}, "/problem/rtol", 1.234567890123456e-9},
      {{"--problem", "exact.sys"}, "/curves/0/points/0/1", 0.1234567890123456},
      {{"--problem", "exact.sys"}, "/problem/parameters/k", 1.234567890123456},
      {{"--problem", "exact.sys", "--t1", "1"},
       "/curves/0/points/-/1",
       0.1234567890123456 + 1.234567890123456},
      {{"-f", "k", "--xmin", "0", "--xmax", "1", "--y0", "0", "--param",
        "k=1.234567890123456", "--method", "dopri5"},
       "/problem/parameters/k",
       1.234567890124},
      {{"-f", "1+0*k", "--xmin", "0", "--xmax", "2", "--y0", "0", "--param",
        "k=1.234567890123456", "--event", "y=k"},
       "/events/0/at",
       1.234567890124},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options[1] + " " + row.pointer);
    std::vector<std::string> options = row.options;
    options.insert(options.end(), {"--json", "-"});
    const Outcome outcome = Solve(options);
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    Json json = Json::parse(outcome.out);
    std::string pointer = row.pointer;
    if (const std::size_t last = pointer.find("/-/"); last != pointer.npos) {
      // "-": the last point.
      const Json& points = json[Json::json_pointer(pointer.substr(0, last))];
      pointer.replace(last, 3, "/" + std::to_string(points.size() - 1) + "/");
    }
    EXPECT_EQ(json[Json::json_pointer(pointer)].get<double>(), row.expected);
  }
}

TEST_F(SystemCommandTest, WithoutOutputOptionsTheTrajectoriesGoToStdout) {
  const Outcome outcome = Solve({"--dx", "y", "--dy", "-x"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("curve,t,x,y\n")) << outcome.out;
  const Outcome steps = Solve({"--dx", "y", "--steps", "-"});
  EXPECT_TRUE(steps.out.starts_with("t,x,y,h\n")) << steps.out;
  const Outcome json = Solve({"--dx", "y", "--json", "-"});
  EXPECT_EQ(Json::parse(json.out)["problem"],
            Json::parse(R"j({"equations": {"x": "y", "y": "-sin(x)"},
                "dx": "y", "dy": "-sin(x)", "start": {"x": 1, "y": 0},
                "t_min": 0, "t_max": 20, "method": "dopri5", "rtol": 1e-09,
                "atol": 1e-09})j"))
      << json.out;
}

// --problem FILE: the file's system, with the values typed beside it over
// it, computes exactly as the same system typed in full.
TEST_F(SystemCommandTest, AProblemFileIsTheSystemItHolds) {
  WriteBytes("osc.sys",
             "# dglplot system\ndx/dt = y\ndy/dt = -k*x\nt0 = 0\n"
             "t1 = 5\nx0 = 1\ny0 = 0\ne = 1E-7\nk = 4\n");
  const Outcome from_file = Solve({"--problem", "osc.sys", "--y0", "0.5"});
  const Outcome typed = Solve({"--dx", "y", "--dy", "-4*x", "--t0", "0", "--t1",
                               "5", "--x0", "1", "--y0", "0.5", "-e", "1E-7"});
  ASSERT_EQ(from_file.exit_code, kExitOk) << from_file.err;
  EXPECT_EQ(from_file.out, typed.out);

  WriteBytes("bad.sys", "# dglplot system\ndx/dt = y\n");
  WriteBytes("twice.sys", "# dglplot system\ndx/dt = y\ndX/dt = 1\n");
  // A key that is missing stands at no line: the file alone is named.
  const struct {
    const char* file;
    const char* err;
  } refused[] = {{"missing.sys", "missing.sys"},
                 {"bad.sys", "bad.sys: t0 fehlt\n"},
                 {"twice.sys", "twice.sys, Zeile 3: "}};
  for (const auto& row : refused) {
    const Outcome outcome = Solve({"--problem", row.file, "--png", "a.png"});
    EXPECT_EQ(outcome.exit_code, kExitNoInput) << row.file;
    EXPECT_NE(outcome.err.find(row.err), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists("a.png"));
  }
  EXPECT_EQ(Solve({"--problem", "osc.sys", "-f", "x"}).exit_code, kExitUsage);
}

// A problem file of three equations in named variables computes as the
// same system typed with --ode; --dx and --x0 replace its first equation's
// values, and --dy names a second equation a file of one does not have.
TEST_F(SystemCommandTest, AProblemFileOfNEquations) {
  WriteBytes("sir.sys",
             "# dglplot system\ndS/dt = -b*S*I\ndI/dt = b*S*I-g*I\n"
             "dR/dt = g*I\nt0 = 0\nt1 = 50\nS0 = 0.99\nI0 = 0.01\nR0 = 0\n"
             "e = 1E-9\nb = 0.3\ng = 0.1\n");
  const Outcome from_file = Solve({"--problem", "sir.sys", "--csv", "-"});
  const Outcome typed =
      Solve({"--ode", "S' = -b*S*I", "--ode", "I' = b*S*I-g*I", "--ode",
             "R' = g*I", "--init", "S=0.99,I=0.01,R=0", "--t1", "50", "-e",
             "1E-9", "--param", "b=0.3,g=0.1", "--csv", "-"});
  ASSERT_EQ(from_file.exit_code, kExitOk) << from_file.err;
  ASSERT_EQ(typed.exit_code, kExitOk) << typed.err;
  EXPECT_EQ(from_file.out, typed.out);
  EXPECT_TRUE(from_file.out.starts_with("curve,t,S,I,R\n")) << from_file.out;

  const Outcome first = Solve(
      {"--problem", "sir.sys", "--dx", "-S", "--x0", "0.5", "--csv", "-"});
  ASSERT_EQ(first.exit_code, kExitOk) << first.err;
  EXPECT_NE(first.out.find("\n0,0,0.5,0.01,0\n"), std::string::npos)
      << first.out.substr(0, 200);

  WriteBytes("decay.sys",
             "# dglplot system\ndx/dt = -x\nt0 = 0\nt1 = 1\nx0 = 1\n"
             "e = 1E-9\n");
  EXPECT_EQ(Solve({"--problem", "decay.sys", "--csv", "-"}).exit_code, kExitOk);
  const Outcome dy =
      Solve({"--problem", "decay.sys", "--dy", "x", "--csv", "-"});
  EXPECT_EQ(dy.exit_code, kExitUsage);
  EXPECT_NE(dy.err.find("--dy: das System hat nur eine Gleichung"),
            std::string::npos)
      << dy.err;
}

TEST_F(SystemCommandTest, PicturesShowTheSystemInTheBand) {
  const Outcome outcome = Solve({"--dx", "y", "--dy", "-sin(x)*2", "--svg",
                                 "phase.svg", "--png", "phase.png"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  // The ">" directly before dx/dt pins that the band puts no "dy/dx = " in front of a system.
  EXPECT_NE(ReadBytes("phase.svg").find(">dx/dt = y, dy/dt = -sin(x)*2</text>"),
            std::string::npos);
  // The escape \x89 ends at P, which is no hexadecimal digit; a letter from A to F there would be
  // read as part of it.
  EXPECT_TRUE(ReadBytes("phase.png").starts_with("\x89PNG"));
  ASSERT_EQ(Solve({"--time", "--svg", "time.svg"}).exit_code, kExitOk);
  const std::string time = ReadBytes("time.svg");
  EXPECT_NE(time.find(">t</text>"), std::string::npos);
  EXPECT_NE(time.find(">dx/dt = y, dy/dt = -sin(x)</text>"), std::string::npos);
}

// The CSV and the SVG could both be written; only the JSON's folder is missing. The old CSV must
// keep its content and the new SVG must not appear, which covers replaced and newly created files
// alike.
TEST_F(SystemCommandTest, AnUnwritableOutputLeavesEveryOtherAsItWas) {
  WriteBytes("a.csv", "old");
  const Outcome outcome = Solve({"--dx", "y", "--csv", "a.csv", "--svg",
                                 "a.svg", "--json", "kein/ordner/a.json"});
  EXPECT_EQ(outcome.exit_code, kExitCantCreate);
  EXPECT_TRUE(outcome.err.starts_with("kein/ordner/a.json: ")) << outcome.err;
  EXPECT_EQ(ReadBytes("a.csv"), "old");
  EXPECT_FALSE(fs::exists("a.svg"));
}

TEST_F(SystemCommandTest, HelpDescribesSystemsInBothLanguages) {
  // German last: the language chosen stays for the tests that follow.
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const Outcome help = Run({"--lang", language, "--help"});
    EXPECT_EQ(help.exit_code, kExitOk);
    // Option and method names are the same in both languages, so one list serves both help texts.
    for (const char* option :
         {"--dx", "--dy", "--t0", "--t1", "--x0", "--nullclines",
          "--equilibria", "--separatrices", "--time", "--ode", "x''", "--init",
          "--method", "dop853", "rodas", "--rtol", "--atol", "--plot",
          "--sample"}) {
      EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
  }
}

// A result made by hand: one trajectory with a backward side, a saddle
// and a center, a nullcline and a separatrix.
compute::Solved HandMadeResult() {
  compute::Solved solved;
  model::PlotData plot;
  model::ScaleAxes(-2.0L, 2.0L, -1.0L, 1.0L, solved.scale, plot,
                   model::LabelDigits::AsTheStepNeeds);
  compute::Trajectory trajectory;
  trajectory.start = {0.0L, 0.5L, 0.25L};
  trajectory.start_state = {0.5, 0.25};
  trajectory.points = {{-0.5L, 0.25L, 0.125L}, {0.0L, 0.5L, 0.25L}};
  trajectory.states = {0.25, 0.125, 0.5, 0.25};
  trajectory.forward_end = compute::TrajectoryEnd::LeftBox;
  trajectory.backward_end = compute::TrajectoryEnd::Fault;
  trajectory.fault = real::Fault::DivisionByZero;
  trajectory.fault_at = compute::TimedPoint{-0.5L, 0.25L, 0.125L};
  trajectory.fault_state = {0.25, 0.125};
  solved.trajectories = {trajectory};
  compute::Equilibrium saddle;
  saddle.at = {1.0L, 0.0L};
  saddle.kind = compute::EquilibriumKind::Saddle;
  saddle.stable = false;
  saddle.eigenvalues = {{{1.0L, 0.0L}, {-1.0L, 0.0L}}};
  saddle.unstable_dimension = 1;
  compute::Equilibrium center;
  center.at = {0.0, 0.0};
  center.kind = compute::EquilibriumKind::Center;
  center.eigenvalues = {{{0.0L, 1.0L}, {0.0L, -1.0L}}};
  solved.equilibria = {saddle, center};
  solved.f_nullcline = {{{{-2.0L, 0.0L}, {2.0L, 0.0L}}}};
  solved.separatrices = {{0, true, {{{1.0L, 0.0L}, {1.5L, 0.5L}}}}};
  solved.steps = {{0.125, {0.5, 0.25}, 0.125}};
  // A compiled plane of two, so its equilibria are written as the plane's.
  model::OdeProblem plane;
  plane.variables = {"x", "y"};
  plane.formulas = {"x-1", "y"};
  plane.start = {0.0, 0.0};
  EXPECT_FALSE(compute::CompileSystem(plane, solved.system));
  return solved;
}

TEST(SystemDataFilesTest, CsvAndJsonOfAHandMadeResult) {
  const compute::Solved solved = HandMadeResult();
  EXPECT_EQ(TrajectoriesCsv(CsvCurvesOf(solved), "t", solved.system.variables),
            "curve,t,x,y\n0,-0.5,0.25,0.125\n0,0,0.5,0.25\n");
  EXPECT_EQ(StepsCsv(solved.steps, "t", solved.system.variables),
            "t,x,y,h\n0.125,0.5,0.25,0.125\n");

  model::SystemProblem system;
  model::SetSystemDefaults(system);
  const std::string text = ResultJson(model::OdeProblemOf(system), solved,
                                      messages::Language::German);
  const Json json = Json::parse(text);
  EXPECT_EQ(json, ResultDocument(model::OdeProblemOf(system), solved,
                                 messages::Language::German));
  ASSERT_EQ(json["curves"].size(), 1u);
  Json curve = json["curves"][0];
  const std::string message = curve["fault"]["message"];
  EXPECT_TRUE(message.starts_with("Division ")) << message;
  curve["fault"].erase("message");
  EXPECT_EQ(curve, Json::parse(R"({"start": [0, 0.5, 0.25],
      "state": {"x": 0.5, "y": 0.25},
      "points": [[-0.5, 0.25, 0.125], [0, 0.5, 0.25]],
      "forward_end": "left_box", "backward_end": "fault",
      "fault": {"code": 200, "t": -0.5, "state": {"x": 0.25, "y": 0.125},
                "x": 0.25, "y": 0.125}})"));
  EXPECT_EQ(json["axes"]["x"], Json::parse(R"({"min": -2, "max": 2,
      "step": 1, "labels": ["-1.0E+00", "", "1.0E+00", "2.0E+00"]})"));
  EXPECT_EQ(json["equilibria"], Json::parse(R"([
      {"x": 1, "y": 0, "kind": "saddle", "stable": false,
       "eigenvalues": [[1, 0], [-1, 0]], "state": {"x": 1, "y": 0},
       "unstable_dimension": 1},
      {"x": 0, "y": 0, "kind": "center", "stable": null,
       "eigenvalues": [[0, 1], [0, -1]], "state": {"x": 0, "y": 0},
       "unstable_dimension": 0}])"));
  EXPECT_EQ(json["nullclines"],
            Json::parse(R"({"f": [[[-2, 0], [2, 0]]], "g": []})"));
  EXPECT_EQ(json["separatrices"], Json::parse(R"([{"equilibrium": 0,
      "stable": true, "points": [[1, 0], [1.5, 0.5]]}])"));
  for (const auto kind :
       {compute::EquilibriumKind::Saddle, compute::EquilibriumKind::Node,
        compute::EquilibriumKind::Spiral, compute::EquilibriumKind::Center,
        compute::EquilibriumKind::Degenerate}) {
    EXPECT_FALSE(EquilibriumKindName(kind).empty());
  }
}

TEST(SystemDataFilesTest, EmptyListsStayValid) {
  model::SystemProblem system;
  model::SetSystemDefaults(system);
  const std::string text =
      ResultJson(model::OdeProblemOf(system), compute::Solved{},
                 messages::Language::German);
  const Json json = Json::parse(text);
  for (const char* list : {"curves", "equilibria", "separatrices"}) {
    EXPECT_EQ(json[list], Json::array()) << list;
  }
  EXPECT_TRUE(text.ends_with("\"separatrices\": []\n}\n")) << text;
}

}  // namespace
}  // namespace cli
