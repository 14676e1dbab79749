#include "ui/explorer/explorer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bgi/png/golden.h"
#include "bgi/term/terminal_io.h"
#include "bgi/term/terminal_output.h"
#include "compute/isoclines.h"
#include "compute/solve.h"
#include "draw/assemble_layers.h"
#include "draw/framebuffer_canvas.h"
#include "formula/compile_formula.h"
#include "messages/language.h"
#include "messages/picture_texts.h"
#include "model/axis_scale.h"
#include "model/event.h"
#include "model/problem.h"
#include "model/screen_map.h"
#include "ui/explorer/plot_view.h"
#include "ui/picture_display.h"

namespace ui {
namespace {

using bgi::CharacterEvent;
using bgi::ClickEvent;
using bgi::KeyEvent;
using bgi::PictureEvent;
using bgi::PictureKey;

std::string GoldenPath(const std::string& name) {
  return std::string(DGLPLOT_EXPLORER_TESTDATA) + "/golden/" + name + ".png";
}

// The default problem's first picture and an explorer over it.
class ExplorerTest : public ::testing::Test {
 protected:
  ExplorerTest() {
    model::SetDefaults(problem);
    compute::Result run = compute::Solve(problem);
    EXPECT_TRUE(run.ok());
    plot = std::move(run.solved()->plot);
    scale = run.solved()->scale;
    explorer =
        Explorer::ForProblem(problem, *plot, scale, messages::Language::German);
  }

  bgi::Framebuffer Picture() const {
    bgi::Framebuffer screen;
    explorer->Draw(screen);
    return screen;
  }

  void Press(const std::vector<PictureEvent>& events) {
    for (const PictureEvent& event : events) {
      EXPECT_NE(explorer->Handle(event), ExplorerAction::End);
    }
  }

  model::Problem problem;
  std::unique_ptr<model::PlotData> plot;
  model::AxisScale scale{};
  std::unique_ptr<Explorer> explorer;
};

TEST_F(ExplorerTest, FirstPictureIsExactlyThePlotAndComesBack) {
  const std::unique_ptr<bgi::Framebuffer> first =
      RenderPlot(*plot, problem.formula, messages::Language::German);
  EXPECT_TRUE(Picture() == *first);
  // The texts too, so that the cells show the same words.
  EXPECT_EQ(Picture().DrawnTexts().size(), first->DrawnTexts().size());

  Press({CharacterEvent('+'), CharacterEvent('+'), KeyEvent(PictureKey::End),
         CharacterEvent('0')});
  EXPECT_TRUE(Picture() == *first);
  EXPECT_FALSE(explorer->state().view.has_value());
}

// With layers and solutions: a trip through other views comes back to the
// same picture.
TEST_F(ExplorerTest, ReturnToTheFirstViewRestoresLayersAndSolutions) {
  Press({CharacterEvent('r'), ClickEvent(200, 150), ClickEvent(500, 300)});
  const bgi::Framebuffer before = Picture();
  Press({CharacterEvent('-'), KeyEvent(PictureKey::Up, false, true),
         CharacterEvent('+'), CharacterEvent('0')});
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(explorer->added_curves().size(), 2u);
}

// Picture states after scripted keys, against golden images.
TEST_F(ExplorerTest, GoldenPictures) {
  const struct {
    const char* name;
    std::vector<PictureEvent> keys;
  } rows[] = {
      {"explorer_field", {CharacterEvent('R')}},
      {"explorer_added_solution",
       {KeyEvent(PictureKey::Up), KeyEvent(PictureKey::Left, true),
        KeyEvent(PictureKey::Enter), KeyEvent(PictureKey::Down)}},
      {"explorer_joined_curve", {CharacterEvent('l')}},
      {"explorer_zoomed_view",
       {CharacterEvent('r'), ClickEvent(400, 100), ClickEvent(250, 300),
        CharacterEvent('+')}},
      {"explorer_help", {CharacterEvent('h')}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    explorer =
        Explorer::ForProblem(problem, *plot, scale, messages::Language::German);
    Press(row.keys);
    EXPECT_TRUE(bgi::MatchesGolden(Picture(), GoldenPath(row.name)));
  }
}

TEST_F(ExplorerTest, FieldLiesInThePlotAreaUnderTheCurve) {
  const bgi::Framebuffer plain = Picture();
  Press({CharacterEvent('r')});
  const bgi::Framebuffer field = Picture();
  int cyan = 0;
  for (int y = 0; y < bgi::kScreenHeight; ++y) {
    for (int x = 0; x < bgi::kScreenWidth; ++x) {
      const bool inside = x >= model::kPlotLeft && x <= model::kPlotRight &&
                          y >= model::kPlotTop - 1 && y <= model::kPlotBottom;
      if (field.GetPixel(x, y) == draw::kFieldColour) {
        ++cyan;
        EXPECT_TRUE(inside) << x << "," << y;
      }
      // The problem's curve stays on top of the field.
      if (plain.GetPixel(x, y) == bgi::kYellow) {
        EXPECT_EQ(field.GetPixel(x, y), bgi::kYellow) << x << "," << y;
      }
    }
  }
  EXPECT_GT(cyan, 20 * 15 * 3);
}

TEST_F(ExplorerTest, ASolutionPassesThroughItsStartPixel) {
  for (auto [x, y] : {std::pair{100, 100}, {319, 228}, {600, 400}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    explorer =
        Explorer::ForProblem(problem, *plot, scale, messages::Language::German);
    Press({ClickEvent(x, y)});
    ASSERT_EQ(explorer->added_curves().size(), 1u);
    bool through = false;
    for (const compute::TimedPoint& p : explorer->added_curves()[0].points) {
      through |= model::PixelColumn(explorer->state().scale, p.x) == x &&
                 model::PixelRow(explorer->state().scale, p.y) == y;
    }
    EXPECT_TRUE(through);
    // Once the crosshair has moved off it, the start pixel shows the
    // solution's colour.
    Press({KeyEvent(PictureKey::Up, true), KeyEvent(PictureKey::Left, true)});
    const std::uint8_t colour = Picture().GetPixel(x, y);
    EXPECT_TRUE(colour == draw::AddedCurveColour(0) || colour == bgi::kYellow)
        << int{colour};
  }
}

TEST_F(ExplorerTest, ZoomRefitsTheAxesAndRecomputesEveryCurve) {
  Press({ClickEvent(300, 200), CharacterEvent('+')});
  const compute::ViewRange first{-8.0L, 0.0L, 0.0L, 3.0L};
  const model::AxisScale& now = explorer->state().scale;
  const long double width =
      real::LoadReal6(now.x_axis_max) - real::LoadReal6(now.x_axis_min);
  EXPECT_LE(width, (first.x_max - first.x_min) / 2.0L * 1.5L);
  ASSERT_EQ(explorer->added_curves().size(), 1u);
  // The added curve spans the new view's x range.
  const auto& points = explorer->added_curves()[0].points;
  ASSERT_FALSE(points.empty());
  EXPECT_LE(points.front().x, real::LoadReal6(now.x_axis_min) + width / 100);
  EXPECT_GE(points.back().x, real::LoadReal6(now.x_axis_max) - width / 100);
  // The crosshair stays on its point, which the new axes have moved.
  const Crosshair cross = *explorer->state().crosshair;
  const compute::TimedPoint start = explorer->added_curves()[0].start;
  EXPECT_EQ(cross.column, model::PixelColumn(now, start.x));
  EXPECT_EQ(cross.row, model::PixelRow(now, start.y));
}

// Every isocline's points, level by level.
std::vector<std::vector<model::Point>> IsoclinePoints(
    const std::vector<compute::Isocline>& isoclines) {
  std::vector<std::vector<model::Point>> points;
  for (const compute::Isocline& isocline : isoclines) {
    points.emplace_back();
    for (const compute::Polyline& line : isocline.curves) {
      points.back().insert(points.back().end(), line.points.begin(),
                           line.points.end());
    }
  }
  return points;
}

// I computes the isoclines of the view shown and draws them; a zoom and a
// parameter step (below) compute them again for the new picture.
TEST_F(ExplorerTest, IsoclinesAreComputedForTheViewShown) {
  EXPECT_FALSE(explorer->isoclines().has_value());
  Press({CharacterEvent('i')});
  ASSERT_TRUE(explorer->isoclines().has_value());
  const std::vector<compute::Isocline> first = *explorer->isoclines();
  ASSERT_EQ(first.size(), compute::kIsoclineSlopes.size());
  // cos(x)*y = 0 holds on y = 0, at the bottom of the first view, and on
  // x = -3*pi/2 and -pi/2, whose lines cross it.
  const std::vector<compute::Polyline>& null_lines = first[3].curves;
  EXPECT_FALSE(null_lines.empty());
  const bgi::Framebuffer shown = Picture();
  EXPECT_EQ(
      shown.GetPixel(
          model::PixelColumn(scale, -std::numbers::pi_v<long double> / 2), 200),
      draw::kNullIsoclineColour);
  int quiet = 0;
  for (std::uint8_t pixel : shown.Pixels()) {
    quiet += pixel == draw::kIsoclineColour;
  }
  EXPECT_GT(quiet, 500);

  Press({ClickEvent(300, 200), CharacterEvent('+')});
  ASSERT_TRUE(explorer->isoclines().has_value());
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  const std::vector<compute::Isocline> zoomed = compute::Isoclines(
      compiled.code, compute::AxesView(explorer->state().scale));
  EXPECT_EQ(IsoclinePoints(*explorer->isoclines()), IsoclinePoints(zoomed));
  EXPECT_NE(IsoclinePoints(zoomed), IsoclinePoints(first));
  // Switched off, nothing of them is drawn.
  Press({CharacterEvent('I')});
  const bgi::Framebuffer off = Picture();
  for (std::uint8_t pixel : off.Pixels()) {
    ASSERT_NE(pixel, draw::kIsoclineColour);
  }
}

// A parameter step computes every curve again with the new value in the
// same view: the problem's curve is that of the stepped value, and 0 brings
// back the very first picture.
TEST(ParameterExplorerTest, AStepComputesEveryCurveWithTheNewValue) {
  model::Problem problem;
  model::SetDefaults(problem);
  problem.formula = "k*cos(x)*y";
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  compute::Result run = compute::Solve(problem);
  ASSERT_TRUE(run.ok());
  const model::PlotData plot = *run.solved()->plot;
  const model::AxisScale scale = run.solved()->scale;
  std::unique_ptr<Explorer> explorer =
      Explorer::ForProblem(problem, plot, scale, messages::Language::German);
  explorer->Handle(CharacterEvent('r'));
  explorer->Handle(CharacterEvent('i'));
  explorer->Handle(ClickEvent(200, 150));
  const auto isoclines_before = IsoclinePoints(*explorer->isoclines());
  bgi::Framebuffer before;
  explorer->Draw(before);
  const std::vector<compute::TimedPoint> added_before =
      explorer->added_curves()[0].points;

  EXPECT_EQ(explorer->Handle(CharacterEvent(']')), ExplorerAction::Recompute);
  EXPECT_EQ(real::LoadReal6(explorer->state().parameters[0].value),
            real::RoundToReal6(1.1L));
  // The added solution was computed again, with k = 1.1.
  ASSERT_EQ(explorer->added_curves().size(), 1u);
  EXPECT_NE(explorer->added_curves()[0].points, added_before);
  model::Problem stepped = problem;
  stepped.parameters[0].value = real::StoreReal6(real::RoundToReal6(1.1L));
  compute::SolveOptions options;
  options.view = *explorer->state().view;
  const compute::TimedPoint start = explorer->added_curves()[0].start;
  options.starts = {{start.x, start.y}};
  const compute::Result expected = compute::Solve(stepped, options);
  ASSERT_TRUE(expected.ok());
  EXPECT_EQ(explorer->added_curves()[0].points,
            expected.solved()->trajectories[1].points);
  // The isoclines too: k*cos(x)*y = c moves with k.
  EXPECT_NE(IsoclinePoints(*explorer->isoclines()), isoclines_before);
  bgi::Framebuffer screen;
  explorer->Draw(screen);
  EXPECT_FALSE(screen == before);

  explorer->Handle(CharacterEvent('0'));
  explorer->Draw(screen);
  EXPECT_TRUE(screen == before);
  EXPECT_EQ(explorer->state().parameters, problem.parameters);
  EXPECT_EQ(IsoclinePoints(*explorer->isoclines()), isoclines_before);
}

// The cubic 3x^2 + 12x - 4 from y(-8) = -120, y = x^3 + 6x^2 - 4x - 24,
// reaches y = 20 three times (off the axes). With an event y = 20 its
// picture marks them, with a section y = 20 it shows only them; the
// explorer draws what solve draws, in the first view and back in it after
// another.
TEST(EventExplorerTest, EventsAndSectionsAreDrawnAsSolveDrawsThem) {
  for (const bool section : {false, true}) {
    SCOPED_TRACE(section);
    model::Problem problem;
    model::SetDefaults(problem);
    problem.formula = "3*x*x+12*x-4";
    problem.x_min = real::StoreReal6(-8.0L);
    problem.x_max = real::StoreReal6(4.0L);
    problem.y_start = real::StoreReal6(-120.0L);
    compute::SolveOptions options;
    options.events = {{*model::ParseEvent("y=20", !section).event, section}};
    const compute::Result run = compute::Solve(problem, options);
    ASSERT_TRUE(run.ok());
    const compute::Solved& solved = *run.solved();
    ASSERT_EQ(solved.trajectories.front().events.size(), 3u);
    std::unique_ptr<Explorer> explorer = Explorer::ForProblem(
        problem, *solved.plot, solved.scale, messages::Language::German);
    explorer->ShowEvents(solved.compiled_events,
                         solved.trajectories.front().events);

    draw::PictureLayers layers =
        draw::AssembleLayers({}, &solved.code, std::nullopt, {});
    draw::AddEventLayers(solved.compiled_events,
                         solved.trajectories.front().events, layers);
    const messages::BandWords words =
        messages::PictureBandTexts(messages::Language::German);
    bgi::Framebuffer expected;
    draw::FramebufferCanvas canvas(expected);
    draw::DrawLayeredPlot(*solved.plot, problem.formula,
                          {words.equation_prefix, words.continue_hint},
                          solved.scale, layers, canvas);
    bgi::Framebuffer shown;
    explorer->Draw(shown);
    EXPECT_TRUE(shown == expected);
    EXPECT_FALSE(shown == *RenderPlot(*solved.plot, problem.formula,
                                      messages::Language::German));

    explorer->Handle(CharacterEvent('-'));
    explorer->Handle(CharacterEvent('0'));
    explorer->Draw(shown);
    EXPECT_TRUE(shown == expected);
  }
}

// English changes the band's hint and nothing else, in the picture and in
// the explorer over it.
TEST_F(ExplorerTest, EnglishPictureDiffersFromTheGermanOnlyInTheHint) {
  const std::unique_ptr<bgi::Framebuffer> german =
      RenderPlot(*plot, problem.formula, messages::Language::German);
  const std::unique_ptr<bgi::Framebuffer> english =
      RenderPlot(*plot, problem.formula, messages::Language::English);
  explorer =
      Explorer::ForProblem(problem, *plot, scale, messages::Language::English);
  const bgi::Framebuffer explored = Picture();

  EXPECT_TRUE(explored == *english);
  int differing = 0;
  for (int row = 0; row < model::kScreenHeight; ++row) {
    for (int col = 0; col < model::kScreenWidth; ++col) {
      if (german->GetPixel(col, row) != english->GetPixel(col, row)) {
        ++differing;
        // The hint's cell: right of the divider at 485, under the band's
        // line at 459, inside the frame.
        EXPECT_TRUE(col > 485 && col < 639 && row > 459 && row < 479)
            << col << "," << row;
      }
    }
  }
  EXPECT_GT(differing, 0);
}

// Zoom goes as deep as the numbers' digits can label: twenty steps in (a
// view a million times narrower than the first) are drawn, every label
// different; further in, the first view beyond the digits is refused, the
// band says so and the last view stays.
TEST_F(ExplorerTest, AViewTooNarrowKeepsTheLastAndSaysSo) {
  std::vector<PictureEvent> zoom(20, CharacterEvent('+'));
  Press(zoom);
  EXPECT_NE(explorer->state().note, BandNote::ViewNotPossible);
  const compute::ViewRange first = ViewOf(scale);
  const compute::ViewRange deep = ViewOf(explorer->state().scale);
  EXPECT_LT(deep.x_max - deep.x_min, (first.x_max - first.x_min) / 1e5L);
  std::vector<std::string> labels;
  const bgi::Framebuffer deep_picture = Picture();
  for (const bgi::DrawnText& text : deep_picture.DrawnTexts()) {
    if (text.text.find('E') != std::string_view::npos && text.y < 459) {
      labels.emplace_back(text.text);
    }
  }
  EXPECT_GE(labels.size(), 6u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_NE(labels[i], labels[j]);
    }
  }

  int presses = 20;
  while (explorer->state().note != BandNote::ViewNotPossible && presses < 64) {
    Press({CharacterEvent('+')});
    ++presses;
  }
  EXPECT_EQ(explorer->state().note, BandNote::ViewNotPossible);
  // About 12 digits: 2^40 is 10^12.
  EXPECT_GT(presses, 30);
  // Still a picture, and 0 brings the first back.
  Press({CharacterEvent('0')});
  EXPECT_TRUE(Picture() ==
              *RenderPlot(*plot, problem.formula, messages::Language::German));
}

// A stored picture: axes read from its labels, a fault in an added solution
// ends only that one and shows in the band.
TEST(StoredPictureExplorerTest, FaultOfASolutionShowsInTheBand) {
  auto stored = std::make_unique<model::PlotData>();
  model::AxisScale fitted;
  model::ScaleAxes(0.0L, 1.0L, -1.0L, 1.0L, fitted, *stored);
  stored->point_last = 0;
  stored->points[0] = {19, 228};
  auto explorer = Explorer::ForStoredPicture(*stored, "1/y", 1e-6L,
                                             messages::Language::German);
  ASSERT_TRUE(explorer->state().values_known);
  // Row 228 is y = 0: f divides by zero at the start.
  explorer->Handle(ClickEvent(100, 100));
  explorer->Handle(ClickEvent(300, 228));
  EXPECT_EQ(explorer->state().note, BandNote::CurveFault);
  ASSERT_EQ(explorer->added_curves().size(), 2u);
  EXPECT_FALSE(explorer->added_curves()[0].fault_at.has_value());
  ASSERT_TRUE(explorer->added_curves()[1].fault_at.has_value());
  EXPECT_EQ(explorer->added_curves()[1].fault, real::Fault::DivisionByZero);
  bgi::Framebuffer screen;
  explorer->Draw(screen);
  bool said = false;
  for (const bgi::DrawnText& text : screen.DrawnTexts()) {
    said |= text.text.starts_with("Division durch 0 bei x = ");
  }
  EXPECT_TRUE(said);
  // The stored curve is kept as stored in the first view and moves when
  // zooming; 0 brings the stored pixels back.
  explorer->Handle(CharacterEvent('-'));
  explorer->Draw(screen);
  EXPECT_NE(screen.GetPixel(19, 228), bgi::kYellow);
  explorer->Handle(CharacterEvent('0'));
  explorer->Draw(screen);
  EXPECT_EQ(screen.GetPixel(19, 228), bgi::kYellow);
}

TEST(StoredPictureExplorerTest, UnreadableAxesStillShowThePicture) {
  auto stored = std::make_unique<model::PlotData>();
  stored->axis_geometry = {19, 228, 619, 169, 19, 439, 150, 105};
  auto explorer = Explorer::ForStoredPicture(*stored, "x", 1e-6L,
                                             messages::Language::German);
  EXPECT_FALSE(explorer->state().values_known);
  explorer->Handle(CharacterEvent('r'));
  explorer->Handle(CharacterEvent('+'));
  explorer->Handle(ClickEvent(300, 200));
  EXPECT_TRUE(explorer->added_curves().empty());
  bgi::Framebuffer screen;
  explorer->Draw(screen);
  EXPECT_EQ(screen.GetPixel(0, 100), bgi::kWhite);
}

// Random keys, clicks anywhere (also far outside), resizes: no crash, no
// hang, nothing drawn over the frame or the hint, and Esc still ends.
TEST_F(ExplorerTest, RandomEventStreamsKeepThePictureSound) {
  std::mt19937 random(1616);
  const PictureKey keys[] = {
      PictureKey::Character, PictureKey::Enter,  PictureKey::Backspace,
      PictureKey::Up,        PictureKey::Down,   PictureKey::Left,
      PictureKey::Right,     PictureKey::PageUp, PictureKey::PageDown,
      PictureKey::Home,      PictureKey::End,    PictureKey::F1,
      PictureKey::None};
  const std::string characters = "rRlLhH+-0x ";
  const bgi::Framebuffer first = Picture();
  for (int round = 0; round < 4; ++round) {
    explorer =
        Explorer::ForProblem(problem, *plot, scale, messages::Language::German);
    for (int i = 0; i < 60; ++i) {
      PictureEvent event;
      const int kind = static_cast<int>(random() % 10);
      if (kind < 2) {
        event = ClickEvent(static_cast<int>(random() % 1400) - 400,
                           static_cast<int>(random() % 1000) - 300);
      } else if (kind == 2) {
        event.kind = PictureEvent::Kind::Resize;
      } else {
        event = KeyEvent(keys[random() % std::size(keys)], random() % 2 == 0,
                         random() % 3 == 0);
        event.character = characters[random() % characters.size()];
      }
      ASSERT_NE(explorer->Handle(event), ExplorerAction::End);
      const bgi::Framebuffer screen = Picture();
      for (int x = 0; x < bgi::kScreenWidth; x += 7) {
        ASSERT_EQ(screen.GetPixel(x, 0), bgi::kWhite);
        ASSERT_EQ(screen.GetPixel(x, 459), bgi::kWhite);
        ASSERT_EQ(screen.GetPixel(x, 479), bgi::kWhite);
      }
      for (int y = 460; y < 480; ++y) {
        for (int x = 486; x < 639; ++x) {
          ASSERT_EQ(screen.GetPixel(x, y), first.GetPixel(x, y));
        }
      }
      EXPECT_LE(explorer->state().starts.size(), 16u);
    }
    EXPECT_EQ(explorer->Handle(KeyEvent(PictureKey::Escape)),
              ExplorerAction::End);
  }
}

// Keys and a mouse click through the cell output in a pseudo-terminal: the
// terminal's bytes reach the explorer, the frames replace each other, and
// Esc ends the showing with the mouse reports turned off again.
TEST_F(ExplorerTest, KeysAndMouseThroughTheCellsInAPseudoTerminal) {
  int master = -1;
  int slave = -1;
  winsize size{24, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::string shown;
  std::thread terminal([&] {
    bool typed = false;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) {
        break;
      }
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      shown.append(buffer, static_cast<std::size_t>(n));
      if (!typed && shown.find("\x1b[?1006h") != std::string::npos) {
        // R, a click on cell (40, 12), L, Ctrl+Right, then Esc alone.
        bgi::WriteAll(master, "R\x1b[<0;40;12ML\x1b[1;5C");
        usleep(100000);
        bgi::WriteAll(master, "\x1b");
        typed = true;
      }
      if (shown.find("\x1b[?1006l") != std::string::npos) {
        break;
      }
    }
  });
  bgi::CellPictureOutput output(slave, slave, bgi::CellStyle::Braille);
  EXPECT_EQ(Explore(*explorer, output), std::nullopt);
  terminal.join();
  close(slave);
  close(master);

  EXPECT_TRUE(explorer->state().layers.field);
  EXPECT_TRUE(explorer->state().layers.lines);
  ASSERT_EQ(explorer->state().starts.size(), 1u);
  EXPECT_TRUE(explorer->state().view.has_value());
  // Cell (40, 12) of 80 x 24 is the picture pixel (316, 230).
  EXPECT_EQ(explorer->added_curves().size(), 1u);
  EXPECT_NE(shown.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
}

}  // namespace
}  // namespace ui
