// The files of `dglplot solve` and `render` besides the plot file: data
// (CSV, JSON, steps), vector pictures (SVG, PDF), the layers and the theme,
// and what happens on faults and bad option values.

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "bgi/png/png_image.h"
#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "cli/json_values.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "draw/draw_plot.h"
#include "draw/theme.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/temp_dir_for_test.h"
#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "real/conversion.h"
#include "solver/range_pass.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using files::testing::ReadBytes;
using files::testing::TempDir;
using files::testing::WriteBytes;

using testing::Outcome;

// The problem every test solves: -1..3, y' = x*y - y/2 from 0.5.
const std::vector<std::string> kProblem = {"-f",     "x*y-y/2", "--xmin", "-1",
                                           "--xmax", "3",       "--y0",   "0.5",
                                           "-e",     "1e-6"};

// Runs the command on the common problem and looks at what it leaves in the working directory. The
// file counts the tests expect hold only when each test starts in an empty directory.
class OutputsTest : public testing::CommandLineFixture {
 protected:
  // The problem's options come first and the test's own after them: {"--csv", "-"} runs `solve -f
  // x*y-y/2 ... -e 1e-6 --csv -`.
  static Outcome Solve(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), kProblem.begin(), kProblem.end());
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }
  // Counts the entries of the working directory itself. A subdirectory counts as one and is not
  // entered.
  static int FileCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) {
      ++n;
    }
    return n;
  }
};

// The same problem as kProblem, for calling the solver directly. Both must change together, since
// tests compare the command's output with what this one gives. The values are converted from
// decimal text, so 1e-6 is rounded to the stored number type here.
model::Problem TheProblem() {
  model::Problem problem;
  problem.formula = "x*y-y/2";
  real::ConvStatus status;
  real::StrToReal("-1", problem.x_min, status);
  real::StrToReal("3", problem.x_max, status);
  real::StrToReal("0.5", problem.y_start, status);
  real::StrToReal("1e-6", problem.accuracy, status);
  return problem;
}

// Splits at each comma and knows no quoting. "a,,b" gives three cells, but a trailing comma adds
// none, so "a," gives one; an empty line gives a row without cells. The newline at the end of the
// text adds no row.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cells_in(line);
    for (std::string cell; std::getline(cells_in, cell, ',');) {
      cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

// strtod rounds to double before the result is widened, so two numbers compared through this
// function agree to double precision at best. Text that is no number gives 0.
long double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

TEST_F(OutputsTest, CsvAndJsonPointsAreThePlotFilesPixels) {
  const Outcome outcome =
      Solve({"-o", "a.QKR", "--csv", "a.csv", "--json", "a.json"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  ASSERT_EQ(files::ReadPlotFile("a.QKR", formula, *plot), std::nullopt);
  const compute::Result solved = compute::Solve(TheProblem());
  ASSERT_TRUE(solved.ok());
  const compute::Solved& run = *solved.solved();

  const auto rows = CsvRows(ReadBytes("a.csv"));
  ASSERT_EQ(rows.front(), (std::vector<std::string>{"curve", "x", "y"}));
  ASSERT_EQ(rows.size(), plot->point_last + 2u);
  const Json json = Json::parse(ReadBytes("a.json"));
  const Json& points = json["curves"][0]["points"];
  ASSERT_EQ(points.size(), rows.size() - 1);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(rows[k].size(), 3u);
    EXPECT_EQ(rows[k][0], "0");
    const model::PlotPoint& pixel = plot->points[k - 1];
    EXPECT_EQ(model::PixelColumn(run.scale, Number(rows[k][1])), pixel.col);
    EXPECT_EQ(model::PixelRow(run.scale, Number(rows[k][2])), pixel.row);
    EXPECT_EQ(points[k - 1][0].get<double>(), Number(rows[k][1]));
    EXPECT_EQ(points[k - 1][1].get<double>(), Number(rows[k][2]));
  }
  EXPECT_EQ(json["problem"]["formula"], "x*y-y/2");
  EXPECT_EQ(json["problem"]["x_min"], -1);
  EXPECT_EQ(json["problem"]["x_max"], 3);
  EXPECT_EQ(json["problem"]["y_start"], 0.5);
  EXPECT_EQ(json["fault"], nullptr);
}

// Runs the range pass a second time with a counting observer. The file must have one row for each
// step, and its last row must be the state in which the pass ended.
TEST_F(OutputsTest, StepsAreTheAcceptedStepsOfTheRangePass) {
  ASSERT_EQ(Solve({"--steps", "s.csv"}).exit_code, kExitOk);
  // The range pass itself, counted by an observer.
  struct Counter {
    int steps = 0;
    // Only this event counts; a stored point is a separate event and is ignored.
    void OnStep(long double, long double, long double) { ++steps; }
    void OnStored(long double, long double) {}
  } counter;
  const formula::CompileResult compiled = formula::CompileFormula("x*y-y/2");
  solver::SolverState state;
  // Leaves the end of the pass in `state`, which the last row is compared with below.
  solver::IntegrateRange(
      [&](long double x, long double y) {
        return formula::EvaluateFormula(compiled.code, x, y);
      },
      solver::InputOf(TheProblem()), state, counter);

  const auto rows = CsvRows(ReadBytes("s.csv"));
  ASSERT_EQ(rows.front(), (std::vector<std::string>{"x", "y", "h"}));
  ASSERT_EQ(rows.size(), counter.steps + 1u);
  // Compared exactly: the printed digits must read back as the very number the solver ended with.
  EXPECT_EQ(Number(rows.back()[0]), state.x);
  EXPECT_EQ(Number(rows.back()[1]), state.y);
  // The last step may carry x past the right end of the range, so 3 is a lower bound here.
  EXPECT_GE(Number(rows.back()[0]), 3);
  // A row holds the point reached and the step that led there, so the x before it plus h gives its
  // x. The first step starts at x_min = -1. The tolerance allows for the rounding of the sum and
  // of the printed numbers.
  long double x = -1;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const long double h = Number(rows[k][2]);
    EXPECT_GT(h, 0);
    EXPECT_NEAR(static_cast<double>(x + h),
                static_cast<double>(Number(rows[k][0])), 1e-9);
    x = Number(rows[k][0]);
  }
}

// The label texts the picture shows (without padding), from the plot file.
std::vector<std::string> DrawnLabels(const std::string& path = "a.QKR") {
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not compile in
  // a function that returns one.
  EXPECT_EQ(files::ReadPlotFile(path, formula, *plot), std::nullopt);
  std::vector<std::string> labels;
  auto add = [&](const model::LabelText& label) {
    std::string_view text = label.View();
    // Only leading blanks are cut, "  0.5" becoming "0.5". A label made of blanks alone ends up
    // empty and is left out.
    while (text.starts_with(' ')) {
      text.remove_prefix(1);
    }
    if (!text.empty()) {
      labels.emplace_back(text);
    }
  };
  // The last label belongs to the axis end, where no tick is drawn.
  for (int k = 0; k < plot->x_label_last; ++k) {
    add(plot->x_labels[static_cast<std::size_t>(k)]);
  }
  for (int k = 0; k < plot->y_label_last; ++k) {
    add(plot->y_labels[static_cast<std::size_t>(k)]);
  }
  // Callers loop over the result, and with an empty list their checks would pass without testing
  // anything.
  EXPECT_GE(labels.size(), 4u);
  return labels;
}

// Runs a shell command; its exit status and output.
int Shell(const std::string& command, std::string& output) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  output.clear();
  char buffer[4096];
  // Reads up to the end of the output before pclose waits for the command. Otherwise a command
  // with much to say could block on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  // A command ended by a signal has no exit status and gives -1. A program the shell cannot find
  // gives the shell's 127, so a test also fails where the tool is not installed.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SVG and PDF are pictures for documents: every label and the equation as
// text, and no key hint in the band.
TEST_F(OutputsTest, SvgIsXmlAndPdfRendersBothWithEveryLabelAsText) {
  // The plot file is needed twice below: render draws from it, and DrawnLabels reads the expected
  // texts from it.
  ASSERT_EQ(
      Solve({"-o", "a.QKR", "--svg", "a.svg", "--pdf", "a.pdf"}).exit_code,
      kExitOk);
  ASSERT_EQ(
      Run({"render", "a.QKR", "--svg", "r.svg", "--pdf", "r.pdf"}).exit_code,
      kExitOk);
  // Drawing from the stored plot must give the same SVG as drawing straight after solving, byte
  // for byte.
  EXPECT_EQ(ReadBytes("a.svg"), ReadBytes("r.svg"));
  std::string report;
  // xmllint exits with 0 only for well-formed XML, and --noout keeps its output to the complaints.
  ASSERT_EQ(Shell("xmllint --noout a.svg", report), 0) << report;
  std::string text;
  ASSERT_EQ(Shell("pdftotext -layout a.pdf -", text), 0) << text;
  const std::string svg = ReadBytes("a.svg");
  std::vector<std::string> labels = DrawnLabels();
  labels.push_back("dy/dx = x*y-y/2");
  for (const std::string& label : labels) {
    SCOPED_TRACE(label);
    EXPECT_NE(text.find(label), std::string::npos) << text;
    // The closing tag ties the label to the end of a text element; the digits alone could also
    // turn up among coordinates.
    EXPECT_NE(svg.find(label + "</text>"), std::string::npos);
  }
  // Words of the key hint in the screen's picture, which must appear neither in the PDF's text nor
  // in the SVG.
  for (const std::string_view hint : {"Weiter", "ESC"}) {
    SCOPED_TRACE(hint);
    EXPECT_EQ(text.find(hint), std::string::npos) << text;
    EXPECT_EQ(svg.find(hint), std::string::npos);
  }
}

// The picture file as palette indices (of `palette`).
bgi::Framebuffer ReadPicture(const std::string& path,
                             const bgi::Palette& palette = bgi::kVgaPalette) {
  std::string error;
  // The palette has to be the one the picture was drawn with: reading fails for a picture whose
  // colours it does not hold, as the light theme test shows.
  std::optional<bgi::Framebuffer> picture = bgi::ReadPng(path, error, palette);
  EXPECT_TRUE(picture) << error;
  // A failed read has already been recorded above. The default picture lets the test run on
  // instead of dereferencing an empty optional.
  return picture ? *picture : bgi::Framebuffer();
}

// Compares palette indices and not RGB values, so the result depends on the palette the picture
// was read with.
int CountColour(const bgi::Framebuffer& picture, std::uint8_t colour) {
  int n = 0;
  for (std::uint8_t pixel : picture.Pixels()) {
    n += pixel == colour;
  }
  return n;
}

// Naming the dark theme must change nothing, since it is what is drawn without --theme. Then each
// layer is recognised by its own colour, which the plain picture lacks or has less of.
TEST_F(OutputsTest, LayersColourThePngAndOnlyWhenAsked) {
  ASSERT_EQ(Solve({"--png", "plain.png", "--svg", "plain.svg"}).exit_code,
            kExitOk);
  ASSERT_EQ(Solve({"--png", "dark.png", "--svg", "dark.svg", "--theme", "dark"})
                .exit_code,
            kExitOk);
  EXPECT_EQ(ReadBytes("plain.png"), ReadBytes("dark.png"));
  EXPECT_EQ(ReadBytes("plain.svg"), ReadBytes("dark.svg"));
  const bgi::Framebuffer plain = ReadPicture("plain.png");
  EXPECT_EQ(CountColour(plain, draw::kFieldColour), 0);

  // The order on the command line decides the colours: the start at 0,1 gets added colour 0 and
  // the one at 2,0.25 gets colour 1.
  ASSERT_EQ(Solve({"--png", "layers.png", "--field", "--start", "0,1",
                   "--start", "2,0.25"})
                .exit_code,
            kExitOk);
  const bgi::Framebuffer layers = ReadPicture("layers.png");
  EXPECT_GT(CountColour(layers, draw::kFieldColour), 200);
  // This run has no added starts. Its scale fits the layers' picture only because added solutions
  // leave the axes as they are, so the pixel check below depends on that too.
  const compute::Result solved = compute::Solve(TheProblem());
  ASSERT_TRUE(solved.ok());
  const compute::Solved& run = *solved.solved();
  struct Start {
    long double x, y;
    std::uint8_t colour;
  } starts[] = {{0, 1, draw::AddedCurveColour(0)},
                {2, 0.25L, draw::AddedCurveColour(1)}};
  for (const Start& start : starts) {
    SCOPED_TRACE(static_cast<double>(start.x));
    // A dot per accepted step, as the problem's own curve.
    EXPECT_GT(CountColour(layers, start.colour), 20);
    EXPECT_EQ(layers.GetPixel(model::PixelColumn(run.scale, start.x),
                              model::PixelRow(run.scale, start.y)),
              start.colour)
        << "the solution passes through its start pixel";
  }
  // The problem's curve is unchanged where nothing lies on it.
  EXPECT_EQ(CountColour(layers, draw::kCurveColour) > 0, true);

  // Lines fill the gaps between the dots, so the same curve must cover more pixels than in the
  // plain picture.
  ASSERT_EQ(Solve({"--png", "lines.png", "--lines"}).exit_code, kExitOk);
  EXPECT_GT(CountColour(ReadPicture("lines.png"), draw::kCurveColour),
            CountColour(plain, draw::kCurveColour));
}

// Goes on one character after each hit, so overlapping hits count as well: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

// x*y - y/2 = c: the nullcline is the lines x = 1/2 and y = 0, the other
// slopes the hyperbolas y = c / (x - 1/2). Each picture shows them in their
// two colours, the JSON lists them; without the option nothing changes.
TEST_F(OutputsTest, IsoclinesInEveryPictureAndTheJsonOnlyWhenAsked) {
  ASSERT_EQ(Solve({"--png", "plain.png", "--svg", "plain.svg", "--json",
                   "plain.json"})
                .exit_code,
            kExitOk);
  const Outcome run = Solve({"--png", "i.png", "--svg", "i.svg", "--pdf",
                             "i.pdf", "--json", "i.json", "--isoclines"});
  ASSERT_EQ(run.exit_code, kExitOk) << run.err;

  const compute::Result solved = compute::Solve(TheProblem());
  ASSERT_TRUE(solved.ok());
  const model::AxisScale& scale = solved.solved()->scale;
  const bgi::Framebuffer picture = ReadPicture("i.png");
  const int half = model::PixelColumn(scale, 0.5L);
  int on_half = 0;
  for (int row = model::kPlotTop; row <= model::kPlotBottom; ++row) {
    on_half += picture.GetPixel(half, row) == draw::kNullIsoclineColour;
  }
  EXPECT_GT(on_half, 300) << "the nullcline x = 1/2 runs top to bottom";
  EXPECT_GT(CountColour(picture, draw::kIsoclineColour), 1000);
  EXPECT_EQ(CountColour(ReadPicture("plain.png"), draw::kIsoclineColour), 0);

  const std::string svg = ReadBytes("i.svg");
  EXPECT_GT(Occurrences(svg, "stroke=\"#ff5555\""), 20);
  EXPECT_GT(Occurrences(svg, "stroke=\"#555555\""), 100);
  EXPECT_EQ(Occurrences(ReadBytes("plain.svg"), "stroke=\"#555555\""), 0);
  EXPECT_TRUE(ReadBytes("i.pdf").starts_with("%PDF"));

  const Json json = Json::parse(ReadBytes("i.json"));
  EXPECT_FALSE(Json::parse(ReadBytes("plain.json")).contains("isoclines"));
  std::vector<double> slopes;
  for (const Json& isocline : json["isoclines"]) {
    slopes.push_back(isocline["slope"].get<double>());
    EXPECT_FALSE(isocline["curves"].empty()) << isocline["slope"];
  }
  EXPECT_EQ(slopes, (std::vector<double>{-2, -1, -0.5, 0, 0.5, 1, 2}));
  // The first point of slope 0 lies on x = 1/2 or on y = 0.
  const Json& first = json["isoclines"][3]["curves"][0][0];
  const double x = first[0].get<double>();
  const double y = first[1].get<double>();
  EXPECT_TRUE(std::fabs(x - 0.5) < 1e-9 || std::fabs(y) < 1e-9)
      << x << " " << y;
  EXPECT_EQ(json["fault"], nullptr);

  // A system has no isoclines: mixing them is a usage error.
  EXPECT_EQ(
      Run({"solve", "--dx", "y", "--isoclines", "--svg", "s.svg"}).exit_code,
      kExitUsage);
}

// The theme changes the palette and not the indices, so the light picture is read with its own
// palette and then tested with the usual colour constants.
TEST_F(OutputsTest, LightThemeIsWhiteWithoutYellow) {
  ASSERT_EQ(
      Solve({"--png", "light.png", "--theme", "light", "--field"}).exit_code,
      kExitOk);
  const bgi::Framebuffer light =
      ReadPicture("light.png", draw::ThemePalette(draw::Theme::Light));
  // This pixel must be one that no curve, grid line or field mark covers; a change of the layout
  // could put one there.
  EXPECT_EQ(light.GetPixel(300, 100), 0) << "background";
  EXPECT_EQ(light.GetPixel(0, 0), draw::kGridColour) << "frame";
  std::string error;
  EXPECT_FALSE(bgi::ReadPng("light.png", error))
      << "not the VGA colours (white background, no yellow)";
  // A picture for documents: the band's right part, where the screen's
  // picture has its key hint and the hint's box, is empty.
  for (int row = 460; row <= 478; ++row) {
    for (int col = 486; col <= 638; ++col) {
      ASSERT_EQ(light.GetPixel(col, row), 0) << col << ", " << row;
    }
  }
  // The dark PNG is the screen's picture and keeps its hint.
  ASSERT_EQ(Solve({"--png", "dark.png"}).exit_code, kExitOk);
  // Column 485 lies directly left of the area found empty above, on the edge of the hint's box.
  EXPECT_EQ(ReadPicture("dark.png").GetPixel(485, 470), draw::kGridColour);
}

TEST_F(OutputsTest, AViewRedrawsTheAxesAndTheCurve) {
  ASSERT_EQ(Solve({"--png", "view.png", "--json", "view.json", "--view",
                   "0,2,-1,1", "--lines"})
                .exit_code,
            kExitOk);
  const Json json = Json::parse(ReadBytes("view.json"));
  EXPECT_EQ(json["axes"]["x"]["min"], 0);
  EXPECT_EQ(json["axes"]["x"]["max"], 2);
  // Joined across the whole width of the view.
  const bgi::Framebuffer view = ReadPicture("view.png");
  for (int col = 19; col <= 619; ++col) {
    int n = 0;
    for (int row = 18; row <= 439; ++row) {
      n += view.GetPixel(col, row) == draw::kCurveColour;
    }
    EXPECT_GE(n, 1) << col;
  }
}

// A stored picture gets the layers solve draws for its problem (QKR.PAR
// holding the problem's accuracy): the field and the added solutions, also
// one started right of the x range, to the byte. Lines join the stored
// pixels, whose values are the pixels' centres, so only a segment that
// leaves the plot through its side may meet the edge a row apart.
TEST_F(OutputsTest, RenderDrawsTheLayersSolveDraws) {
  ASSERT_EQ(Solve({"-o", "a.QKR"}).exit_code, kExitOk);
  // render takes the accuracy from this file, so it has to be there before the first render below.
  ASSERT_EQ(files::SaveParameters(TheProblem()), std::nullopt);
  // `lines` marks the row that is compared pixel by pixel with some tolerance; the others must
  // match to the byte.
  const struct {
    std::vector<std::string> layers;
    bool lines;
  } rows[] = {
      {{"--field"}, false},
      {{"--start", "0,1", "--start", "5,1", "--theme", "light"}, false},
      {{"--field", "--start", "-1,0.2", "--lines"}, true},
      {{"--isoclines", "--field"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.layers.front() + " ... " + row.layers.back());
    std::vector<std::string> solve = {"--png", "s.png"};
    solve.insert(solve.end(), row.layers.begin(), row.layers.end());
    ASSERT_EQ(Solve(solve).exit_code, kExitOk);
    std::vector<std::string> render = {"render", "a.QKR", "--png", "r.png"};
    // The same layer options go to both commands, so a difference can only come from drawing from
    // stored pixels instead of the solver's values.
    render.insert(render.end(), row.layers.begin(), row.layers.end());
    const Outcome rendered = Run(render);
    ASSERT_EQ(rendered.exit_code, kExitOk) << rendered.err;
    if (!row.lines) {
      EXPECT_EQ(ReadBytes("r.png"), ReadBytes("s.png"));
      continue;
    }
    // Only the first and the last stored segment may leave the plot.
    std::string formula;
    auto plot = std::make_unique<model::PlotData>();
    ASSERT_EQ(files::ReadPlotFile("a.QKR", formula, *plot), std::nullopt);
    // Points are counted from 0, so points[1] ends the first segment and points[point_last - 1]
    // begins the last one. A pixel may differ only in the columns up to the one or from the other
    // on.
    const int first_end = plot->points[1].col;
    const int last_start = plot->points[plot->point_last - 1].col;
    const bgi::Framebuffer solved = ReadPicture("s.png");
    const bgi::Framebuffer drawn = ReadPicture("r.png");
    int differing = 0;
    for (int y = 0; y < bgi::kScreenHeight; ++y) {
      for (int x = 0; x < bgi::kScreenWidth; ++x) {
        if (drawn.GetPixel(x, y) != solved.GetPixel(x, y)) {
          ++differing;
          EXPECT_TRUE(x <= first_end || x >= last_start) << x << "," << y;
        }
      }
    }
    // Bounds the number too, so that a wholly different first or last segment does not pass.
    EXPECT_LT(differing, 20);
  }
}

// Layers need the stored picture's axes and formula: labels that do not
// read as axes, or a formula that does not compile, end render with the
// reason and no file. Without layers the same files still render.
TEST_F(OutputsTest, RenderWithLayersNeedsReadableAxesAndFormula) {
  ASSERT_EQ(Solve({"-o", "a.QKR"}).exit_code, kExitOk);
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  ASSERT_EQ(files::ReadPlotFile("a.QKR", formula, *plot), std::nullopt);
  WriteBytes("formula.QKR", files::PlotFileText("x*(", *plot));
  plot->x_labels[1].Assign("abc");
  WriteBytes("labels.QKR", files::PlotFileText(formula, *plot));
  const struct {
    const char* file;
    int exit_code;
    std::string err;
  } rows[] = {
      {"labels.QKR", kExitDataError,
       "dglplot: " +
           messages::Format(messages::MessageId::CliPictureAxesUnreadable,
                            messages::Language::German,
                            {{"file", "labels.QKR"}}) +
           "\n"},
      {"formula.QKR", kExitCompileError, "x*(\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const Outcome outcome =
        Run({"render", row.file, "--png", "r.png", "--start", "0,1"});
    EXPECT_EQ(outcome.exit_code, row.exit_code);
    EXPECT_TRUE(outcome.err.starts_with(row.err)) << outcome.err;
    EXPECT_FALSE(fs::exists("r.png"));
    EXPECT_EQ(Run({"render", row.file, "--png", "r.png"}).exit_code, kExitOk);
    fs::remove("r.png");
  }
  // A stored picture keeps its own view.
  EXPECT_EQ(
      Run({"render", "a.QKR", "--png", "r.png", "--view", "0,1,0,1"}).exit_code,
      kExitUsage);
}

// 1/x cannot be evaluated at the start x = 0, so the run ends in a fault with every kind of output
// asked for.
TEST_F(OutputsTest, AFaultWritesNoFileAndExits2) {
  // An older file under the name of a requested output; a failed run must neither empty nor
  // replace it.
  WriteBytes("old.csv", "old");
  const Outcome outcome = Run(
      {"solve", "-f",      "1/x",    "--xmin", "0",       "--xmax", "1",
       "--csv", "old.csv", "--json", "a.json", "--steps", "s.csv",  "--svg",
       "a.svg", "--pdf",   "a.pdf",  "--png",  "a.png",   "-o",     "a.QKR"});
  EXPECT_EQ(outcome.exit_code, kExitRunFault);
  EXPECT_TRUE(outcome.err.starts_with("Division durch 0")) << outcome.err;
  EXPECT_EQ(ReadBytes("old.csv"), "old");
  // The one entry is old.csv itself.
  EXPECT_EQ(FileCount(), 1);
}

// One bad target among good ones. Three entries exist beforehand, a.csv, ordner and datei, so a
// count of 3 at the end means that neither an output nor a temporary file was left behind.
TEST_F(OutputsTest, AnUnwritableOutputLeavesEveryOtherAsItWas) {
  WriteBytes("a.csv", "old");
  fs::create_directory("ordner");
  WriteBytes("datei", "");
  // In turn: a directory that does not exist, a target that is itself a directory, a file used as
  // a directory, and an empty name, which OutputBatch::Add takes as a file name like others.
  const std::vector<std::vector<std::string>> rows = {
      {"--json", "kein/ordner/a.json"},
      {"--svg", "ordner"},
      {"--pdf", "datei/a.pdf"},
      {"--steps", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row[1]);
    // These three could be written and are named before the bad one, so writing them one after the
    // other would already have replaced a.csv.
    std::vector<std::string> options = {"--csv", "a.csv", "--png",
                                        "a.png", "-o",    "a.QKR"};
    options.insert(options.end(), row.begin(), row.end());
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitCantCreate);
    // The message starts with the target as it was given; for the empty name that is just ": ".
    EXPECT_TRUE(outcome.err.starts_with(row[1] + ": ")) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadBytes("a.csv"), "old");
    EXPECT_EQ(FileCount(), 3);
  }
}

TEST_F(OutputsTest, DataGoesToStdoutWithDash) {
  const Outcome csv = Solve({"--csv", "-", "--png", "a.png"});
  ASSERT_EQ(csv.exit_code, kExitOk) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("curve,x,y\n0,-1,0.5\n")) << csv.out;
  const Outcome json = Solve({"--json", "-"});
  EXPECT_TRUE(json.out.starts_with("{\n  \"problem\"")) << json.out;
  const Outcome steps = Solve({"--steps", "-"});
  EXPECT_TRUE(steps.out.starts_with("x,y,h\n")) << steps.out;
  // A picture too, from solve and from render, and no file named "-".
  const Outcome png = Solve({"--png", "-", "-o", "a.QKR"});
  ASSERT_EQ(png.exit_code, kExitOk) << png.err;
  EXPECT_TRUE(png.out.starts_with("\x89PNG")) << png.out.substr(0, 8);
  const Outcome svg = Run({"render", "a.QKR", "--svg", "-"});
  ASSERT_EQ(svg.exit_code, kExitOk) << svg.err;
  EXPECT_TRUE(svg.out.starts_with("<?xml")) << svg.out.substr(0, 8);
  EXPECT_FALSE(fs::exists("-"));
  EXPECT_EQ(Solve({"--png", "-", "--csv", "-"}).exit_code, kExitUsage);
}

// render would replace the plot file it draws: refused, the file kept.
TEST_F(OutputsTest, RenderDoesNotWriteOverItsPlotFile) {
  ASSERT_EQ(Solve({"-o", "a.QKR"}).exit_code, kExitOk);
  const std::string before = ReadBytes("a.QKR");
  for (const char* output : {"a.QKR", "./a.QKR"}) {
    SCOPED_TRACE(output);
    const Outcome outcome = Run({"render", "a.QKR", "--png", output});
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_NE(outcome.err.find("a.QKR"), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadBytes("a.QKR"), before);
  }
}

// Each row must be refused while the options are read: the good outputs are named first, yet the
// directory has to stay empty.
TEST_F(OutputsTest, HostileOptionValuesExit64AndWriteNothing) {
  const std::vector<std::string> many_starts = [] {
    std::vector<std::string> args;
    for (int k = 0; k < 10000; ++k) {
      args.push_back("--start");
      args.push_back("0," + std::to_string(k));
    }
    return args;
  }();
  // An option and its value are two arguments, so 34 of them are 17 starts, one more than the
  // limit.
  std::vector<std::string> seventeen(many_starts.begin(),
                                     many_starts.begin() + 34);
  // Some rows look like numbers but are refused all the same: 1e39, which a double could hold, and
  // hexadecimal 0x10. Others are views with swapped or equal ends or too little width for their
  // size, and two outputs that both want standard output.
  const std::vector<std::vector<std::string>> rows = {
      {"--start", ""},
      {"--start", "1"},
      {"--start", "1,2,3"},
      {"--start", ","},
      {"--start", "nan,1"},
      {"--start", "1,inf"},
      {"--start", "1e5000,1"},
      {"--start", "1e39,1"},
      {"--start", "0x10,1"},
      {"--start", "1;2"},
      {"--start", std::string(100000, '9') + ",1"},
      {"--start=1,2,"},
      seventeen,
      many_starts,
      {"--view", "0,1,0"},
      {"--view", "1,0,0,1"},
      {"--view", "0,1,1,1"},
      {"--view", "0,1,0,1,"},
      {"--view", "-1e39,1,0,1"},
      {"--view", "a,b,c,d"},
      {"--view", "1,1.00000000001,0,1"},
      {"--view", "0,1,1e37,1.000000000001e37"},
      {"--theme", "blue"},
      {"--theme", ""},
      {"--theme", "LIGHT"},
      {"--field=1"},
      {"--lines=yes"},
      {"--start"},
      {"--view"},
      {"--bogus"},
      {"--csv", "-", "--json", "-"},
      {"-o", "-", "--steps", "-"},
  };
  for (const auto& row : rows) {
    // The long rows are named only "many" and values are cut to 40 characters, as one of them has
    // 100000 digits.
    SCOPED_TRACE(row.size() > 4 ? "many" : row.back().substr(0, 40));
    std::vector<std::string> options = {"--csv", "a.csv", "--png", "a.png"};
    options.insert(options.end(), row.begin(), row.end());
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_TRUE(outcome.err.starts_with("dglplot: ")) << outcome.err;
    // Holds for the value of 100000 digits too, so the message must shorten what it quotes.
    // Without any newline find gives npos, which fails as well.
    EXPECT_LT(outcome.err.find('\n'), 200u) << "a short first line";
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(FileCount(), 0);
  }
  // No a.QKR exists here, and still the exit code is that of a usage error: the theme is judged
  // before the file is opened.
  const Outcome render =
      Run({"render", "a.QKR", "--svg", "a.svg", "--theme", "grau"});
  EXPECT_EQ(render.exit_code, kExitUsage);
}

// Starts the real program through the shell, because the language comes from the environment. The
// quotes around its path allow for blanks in it.
TEST_F(OutputsTest, BadValuesSpeakTheChosenLanguage) {
  struct Row {
    const char* language;
    const char* err;
  } rows[] = {
      {"de", "dglplot: --theme: erwartet light oder dark: \"blau\"\n"},
      {"en", "dglplot: --theme: expects light or dark: \"blau\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    const std::string command = std::string("DGLPLOT_LANG=") + row.language +
                                " '" + DGLPLOT_EXECUTABLE +
                                "' solve --theme blau --csv a.csv 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status and not the exit code; -1 stands for a program that did
    // not end by itself.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, kExitUsage);
    EXPECT_EQ(ReadBytes("err.txt"), row.err);
    EXPECT_FALSE(fs::exists("a.csv"));
  }
}

TEST_F(OutputsTest, AViewBeyondTheDigitsIsOneLineInEitherLanguage) {
  // The umlaut and the sharp s are given as UTF-8 bytes. A hex escape takes in every hex digit
  // that follows, so these end rightly only because "r" and ":" are none.
  struct Row {
    const char* language;
    const char* err;
  } rows[] = {
      {"de",
       "dglplot: --view: zu schmal f\xC3\xBCr die etwa 12 Stellen der Zahlen, "
       "oder zu gro\xC3\x9F: \"1,1.00000000001,0,1\"\n"},
      {"en",
       "dglplot: --view: too narrow for the numbers' about 12 digits, or too "
       "large: \"1,1.00000000001,0,1\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    const std::string command =
        std::string("DGLPLOT_LANG=") + row.language + " '" +
        DGLPLOT_EXECUTABLE +
        "' solve --view 1,1.00000000001,0,1 --png a.png 2>err.txt";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, kExitUsage);
    EXPECT_EQ(ReadBytes("err.txt"), row.err);
    EXPECT_FALSE(fs::exists("a.png"));
  }
}

// A view a million times narrower than the first picture's is drawn, its
// labels all differ; so are the extreme views the numbers can still label.
TEST_F(OutputsTest, DeepViewsAreDrawnWithDistinctLabels) {
  // The width counts in relation to the size of the numbers. 1e37 to 1.0000000001e37 differs in
  // the tenth decimal and is accepted, while twelve decimals are refused in the test of bad
  // values. 0 to 1e-30 is tiny but needs few digits.
  for (const char* view :
       {"0.5,0.5000004,-1,1", "1e37,1.0000000001e37,0,1", "0,1e-30,0,1"}) {
    SCOPED_TRACE(view);
    const Outcome outcome =
        Solve({"--view", view, "--png", "deep.png", "-o", "deep.QKR"});
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    const std::vector<std::string> labels = DrawnLabels("deep.QKR");
    ASSERT_GE(labels.size(), 4u);
    // Compares neighbours only, which is where labels with too few digits would repeat. The x
    // labels come first, so one pair is the last x label and the first y label.
    for (std::size_t k = 1; k < labels.size(); ++k) {
      EXPECT_NE(labels[k], labels[k - 1]);
    }
  }
}

// The other side of the limit: sixteen starts are accepted, where the test of bad values has
// seventeen refused.
TEST_F(OutputsTest, SixteenStartsAreTheLimit) {
  std::vector<std::string> options = {"--svg", "a.svg"};
  // Gives sixteen different points, x from 0 to 3 and y from -2 to 1: k = 0 is 0,-2 and k = 15 is
  // 3,1.
  for (int k = 0; k < 16; ++k) {
    options.push_back("--start=" + std::to_string(k % 4) + "," +
                      std::to_string(k / 4 - 2));
  }
  const Outcome outcome = Solve(options);
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  std::string report;
  EXPECT_EQ(Shell("xmllint --noout a.svg", report), 0) << report;
}

}  // namespace
}  // namespace cli
