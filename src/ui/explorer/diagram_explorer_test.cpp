#include "ui/explorer/diagram_explorer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "compute/brusselator_for_test.h"
#include "draw/diagram_picture.h"
#include "draw/framebuffer_canvas.h"
#include "messages/language.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/diagram_explorer_state.h"
#include "ui/explorer/diagram_texts.h"
#include "ui/explorer/explorer_texts.h"
#include "ui/explorer/plot_view.h"

namespace ui {
namespace {

using bgi::CharacterEvent;
using bgi::ClickEvent;
using bgi::KeyEvent;
using bgi::PictureKey;
using Kind = DiagramPoint::Kind;

// x' = p/2 - x, y' = p - y: the equilibrium (p/2, p) for every p.
model::OdeProblem LineProblem() {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"p/2 - x", "p - y"};
  problem.start = {0.0, 0.0};
  problem.t1 = 10.0;
  problem.parameters = {{"p", real::StoreReal6(0.0L)}};
  return problem;
}

// A small diagram made by hand over p in [0, 4]: the equilibria (p/2, p)
// at every half, stable below 2; cycles from 2.5 on, around x = p/2 with
// half-width p - 2 and period 4.3 + p; a fold at 1.25 and a Hopf point at
// 2, where the branch has a point too.
compute::Diagram HandMadeDiagram() {
  compute::Diagram diagram;
  diagram.parameter = "p";
  diagram.variables = {"x", "y"};
  diagram.from = 0.0;
  diagram.to = 4.0;
  compute::Branch equilibria;
  for (int k = 0; k <= 8; ++k) {
    const double p = 0.5 * k;
    equilibria.points.push_back(
        {p, {p / 2, p}, p<2.0, p> 2.0 ? 2 : 0, 0.0, {}, {}});
  }
  compute::Branch cycles;
  cycles.kind = compute::BranchKind::Cycles;
  for (const double p : {2.5, 3.0, 3.5, 4.0}) {
    const double w = p - 2.0;
    cycles.points.push_back({p,
                             {p / 2 + w, p},
                             true,
                             0,
                             4.3 + p,
                             {p / 2 - w, p - w},
                             {p / 2 + w, p + w}});
  }
  diagram.branches = {equilibria, cycles};
  diagram.special_points = {
      {compute::SpecialKind::Fold, 1.25, {0.625, 1.25}, 0, 0.0},
      {compute::SpecialKind::Hopf, 2.0, {1.0, 2.0}, 0, 1.0}};
  return diagram;
}

model::AxisScale FittedScale(const compute::Diagram& diagram) {
  return draw::DiagramAxes(diagram, 0).scale;
}

// The pixel of (value, y) under `scale`, moved by (right, down) pixels.
Crosshair PixelAt(const model::AxisScale& scale,
                  double value,
                  double y,
                  int right = 0,
                  int down = 0) {
  const model::ScreenMap map(scale);
  return {static_cast<int>(std::lround(map.FractionalColumn(value))) + right,
          static_cast<int>(std::lround(map.FractionalRow(y))) + down};
}

TEST(NearestDiagramPointTest, ReadsTheNearestPointAndASpecialPointsMark) {
  const compute::Diagram diagram = HandMadeDiagram();
  const model::AxisScale scale = FittedScale(diagram);
  const struct {
    const char* name;
    Crosshair at;
    Kind kind;
    int branch;
    int point;
  } rows[] = {
      {"on an equilibrium", PixelAt(scale, 1.0, 0.5), Kind::Equilibrium, 0, 2},
      {"near one", PixelAt(scale, 3.0, 1.5, 5, -7), Kind::Equilibrium, 0, 6},
      {"on the Hopf point and the branch's point there",
       PixelAt(scale, 2.0, 1.0), Kind::Special, 1, 0},
      {"inside the fold's mark", PixelAt(scale, 1.25, 0.625, 4, -4),
       Kind::Special, 0, 0},
      {"beside the Hopf point's mark: the branch's point",
       PixelAt(scale, 2.0, 1.0, -kSpecialPickRadius - 1), Kind::Equilibrium, 0,
       4},
      {"a cycle's greatest x", PixelAt(scale, 3.0, 2.5), Kind::CycleGreatest, 1,
       1},
      {"a cycle's least x", PixelAt(scale, 3.5, 0.25, 0, 3), Kind::CycleLeast,
       1, 2},
      {"far above the right end", PixelAt(scale, 4.0, 6.0), Kind::CycleGreatest,
       1, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<DiagramPoint> point =
        NearestDiagramPoint(diagram, 0, scale, row.at);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->kind, row.kind);
    EXPECT_EQ(point->branch, row.branch);
    if (row.kind != Kind::Special) {
      EXPECT_EQ(point->point, row.point);
    }
  }
}

TEST(NearestDiagramPointTest, TheStateIsTheWholePointAndNoPointsGiveNothing) {
  const compute::Diagram diagram = HandMadeDiagram();
  const model::AxisScale scale = FittedScale(diagram);
  // Up the cycle's least y (variable 1), the state is the orbit's point.
  const std::optional<DiagramPoint> point =
      NearestDiagramPoint(diagram, 1, scale, PixelAt(scale, 3.0, 2.0));
  ASSERT_TRUE(point);
  EXPECT_EQ(point->kind, Kind::CycleLeast);
  EXPECT_EQ(point->value, 3.0);
  EXPECT_EQ(point->y, 2.0);
  EXPECT_EQ(point->state, (std::vector<double>{2.5, 3.0}));
  // A variable the diagram has no values of, and a diagram without points.
  EXPECT_FALSE(NearestDiagramPoint(diagram, 2, scale, {300, 200}));
  EXPECT_FALSE(NearestDiagramPoint({}, 0, scale, {300, 200}));
}

TEST(DiagramExplorerStateTest, KeysMoveTheCrosshairZoomAndAskForThePhase) {
  DiagramExplorerState state;
  state.common.scale = FittedScale(HandMadeDiagram());
  const struct {
    const char* name;
    bgi::PictureEvent event;
    ExplorerAction action;
    bool crosshair;
    bool view;
    bool phase;
    BandNote note;
  } rows[] = {
      {"Enter without a crosshair", KeyEvent(PictureKey::Enter),
       ExplorerAction::Redraw, false, false, false, BandNote::None},
      {"H", CharacterEvent('H'), ExplorerAction::Redraw, false, false, false,
       BandNote::Help},
      {"an arrow shows the crosshair", KeyEvent(PictureKey::Right),
       ExplorerAction::Redraw, true, false, false, BandNote::None},
      {"a click outside the plot", ClickEvent(5, 470), ExplorerAction::None,
       true, false, false, BandNote::None},
      {"a click moves it", ClickEvent(100, 100), ExplorerAction::Redraw, true,
       false, false, BandNote::None},
      {"R belongs to other pictures", CharacterEvent('r'),
       ExplorerAction::Redraw, true, false, false, BandNote::None},
      {"P too", CharacterEvent('p'), ExplorerAction::Redraw, true, false, false,
       BandNote::None},
      {"+ zooms", CharacterEvent('+'), ExplorerAction::Recompute, true, true,
       false, BandNote::None},
      {"F1", KeyEvent(PictureKey::F1), ExplorerAction::Redraw, true, true,
       false, BandNote::Help},
      {"0 returns to the fitted view", CharacterEvent('0'),
       ExplorerAction::Recompute, true, false, false, BandNote::None},
      {"Ctrl+Left pans", KeyEvent(PictureKey::Left, false, true),
       ExplorerAction::Recompute, true, true, false, BandNote::None},
      {"Enter asks for the phase picture", KeyEvent(PictureKey::Enter),
       ExplorerAction::Redraw, true, true, true, BandNote::None},
      {"Esc ends", KeyEvent(PictureKey::Escape), ExplorerAction::End, true,
       true, true, BandNote::None},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HandleDiagramEvent(state, row.event), row.action);
    EXPECT_EQ(state.common.crosshair.has_value(), row.crosshair);
    EXPECT_EQ(state.common.view.has_value(), row.view);
    EXPECT_EQ(state.phase_requested, row.phase);
    EXPECT_EQ(state.common.note, row.note);
    EXPECT_TRUE(state.common.starts.empty());
    EXPECT_FALSE(state.common.layers.field);
  }
  EXPECT_EQ(state.common.crosshair, (Crosshair{100, 100}));
}

// The CP437 form of a German or English line as the table writes it.
std::vector<std::string> Cp437(std::vector<std::string> lines) {
  return messages::ToCp437(lines);
}

TEST(DiagramBandLinesTest, WhatTheCrosshairReadsInEachLanguage) {
  const compute::Diagram diagram = HandMadeDiagram();
  DiagramExplorerState state;
  state.common.scale = FittedScale(diagram);
  const model::AxisScale& scale = state.common.scale;
  const struct {
    messages::Language language;
    Crosshair at;
    std::vector<std::string> lines;
  } rows[] = {
      {messages::Language::German,
       PixelAt(scale, 1.0, 0.5),
       {"p = 1.0000E+00   x = 5.0000E-01", "Gleichgewicht, stabil"}},
      {messages::Language::German,
       PixelAt(scale, 3.0, 1.5),
       {"p = 3.0000E+00   x = 1.5000E+00",
        "Gleichgewicht, instabil (instabile Dimension 2)"}},
      {messages::Language::German,
       PixelAt(scale, 3.0, 2.5),
       {"p = 3.0000E+00   x = 2.5000E+00",
        "Zyklus, Periode 7.3, stabil; größtes x"}},
      {messages::Language::German,
       PixelAt(scale, 2.0, 1.0),
       {"p = 2.0000E+00   x = 1.0000E+00",
        "HB: Hopf-Punkt, Zyklen entstehen mit Periode 6.28319"}},
      {messages::Language::English,
       PixelAt(scale, 1.25, 0.625),
       {"p = 1.2500E+00   x = 6.2500E-01", "LP: fold of the equilibria"}},
      {messages::Language::English,
       PixelAt(scale, 3.5, 0.25),
       {"p = 3.5000E+00   x = 2.5000E-01",
        "Cycle, period 7.8, stable; least x"}},
      {messages::Language::English,
       PixelAt(scale, 3.0, 1.5),
       {"p = 3.0000E+00   x = 1.5000E+00",
        "Equilibrium, unstable (unstable dimension 2)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines.back());
    state.common.crosshair = row.at;
    EXPECT_EQ(DiagramBandLines(state, diagram, 0, row.language),
              Cp437(row.lines));
  }
  // Without a crosshair the equation stays; without points the crosshair's
  // own values stand there.
  state.common.crosshair.reset();
  EXPECT_TRUE(
      DiagramBandLines(state, diagram, 0, messages::Language::German).empty());
  state.common.crosshair = Crosshair{model::kXMinColumn, model::kYMinRow};
  EXPECT_EQ(
      DiagramBandLines(state, compute::Diagram{"p", {"x"}, 0.0, 1.0, {}, {}}, 0,
                       messages::Language::German),
      Cp437({"p = 0.0000E+00   x = 0.0000E+00"}));
}

TEST(DiagramBandLinesTest, TheHelpFitsTheBandInBothLanguages) {
  DiagramExplorerState state;
  state.common.note = BandNote::Help;
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    const messages::Language language = *messages::ParseLanguage(lang);
    const std::vector<std::string> lines =
        DiagramBandLines(state, HandMadeDiagram(), 0, language);
    ASSERT_EQ(lines,
              messages::Cp437Lines(messages::MessageId::DiagramHelp, language));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), kMaxBandLine) << line;
    }
  }
}

bgi::Framebuffer Drawn(const DiagramExplorer& explorer) {
  bgi::Framebuffer screen;
  explorer.Draw(screen);
  return screen;
}

TEST(DiagramExplorerTest, AFreshExplorerDrawsExactlyTheDiagramPicture) {
  const compute::Diagram diagram = HandMadeDiagram();
  const DiagramExplorer explorer(LineProblem(), diagram, 0, "equation",
                                 messages::Language::German);
  bgi::Framebuffer expected;
  draw::FramebufferCanvas canvas(expected);
  draw::DrawDiagramPicture(
      diagram, 0, "equation",
      {"",
       messages::PictureBandTexts(messages::Language::German).continue_hint},
      canvas);
  EXPECT_TRUE(Drawn(explorer) == expected);
}

TEST(DiagramExplorerTest, ZoomRedrawsTheSameDiagramAndZeroReturnsExactly) {
  const compute::Diagram diagram = HandMadeDiagram();
  DiagramExplorer explorer(LineProblem(), diagram, 0, "",
                           messages::Language::German);
  const model::AxisScale fitted = explorer.state().common.scale;
  const Crosshair on = PixelAt(fitted, 3.0, 1.5);
  explorer.Handle(ClickEvent(on.column, on.row));
  const bgi::Framebuffer before = Drawn(explorer);

  EXPECT_EQ(explorer.Handle(CharacterEvent('+')), ExplorerAction::Recompute);
  const model::AxisScale zoomed = explorer.state().common.scale;
  EXPECT_LT(
      real::LoadReal6(zoomed.x_axis_max) - real::LoadReal6(zoomed.x_axis_min),
      real::LoadReal6(fitted.x_axis_max) - real::LoadReal6(fitted.x_axis_min));
  // The crosshair stays on its point, which it still reads.
  const std::optional<DiagramPoint> read = NearestDiagramPoint(
      diagram, 0, zoomed, *explorer.state().common.crosshair);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->value, 3.0);
  EXPECT_FALSE(Drawn(explorer) == before);

  explorer.Handle(KeyEvent(PictureKey::PageUp));
  explorer.Handle(CharacterEvent('0'));
  EXPECT_EQ(ViewOf(explorer.state().common.scale), ViewOf(fitted));
  EXPECT_EQ(explorer.state().common.crosshair, on);
  EXPECT_TRUE(Drawn(explorer) == before);
}

TEST(DiagramExplorerTest, AViewTooNarrowToLabelIsRefusedAndTheLastStays) {
  const compute::Diagram diagram = HandMadeDiagram();
  DiagramExplorer explorer(LineProblem(), diagram, 0, "",
                           messages::Language::German);
  model::AxisScale last = explorer.state().common.scale;
  bool refused = false;
  for (int k = 0; k < 80 && !refused; ++k) {
    explorer.Handle(CharacterEvent('+'));
    refused = explorer.state().common.note == BandNote::ViewNotPossible;
    if (!refused) {
      last = explorer.state().common.scale;
    }
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(ViewOf(explorer.state().common.scale), ViewOf(last));
}

TEST(DiagramExplorerTest, EnterOpensThePhasePictureAtThePointAndEscReturns) {
  const compute::Diagram diagram = HandMadeDiagram();
  // The crosshair on (value, start[0]) of the diagram.
  const struct {
    const char* name;
    double value;
    std::vector<double> start;
  } rows[] = {
      {"an equilibrium", 3.0, {1.5, 3.0}},
      {"a cycle's greatest x", 3.5, {3.25, 3.5}},
      {"the fold", 1.25, {0.625, 1.25}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DiagramExplorer explorer(LineProblem(), diagram, 0, "",
                             messages::Language::German);
    explorer.Handle(CharacterEvent('-'));
    const model::AxisScale view = explorer.state().common.scale;
    const Crosshair at = PixelAt(view, row.value, row.start[0]);
    explorer.Handle(ClickEvent(at.column, at.row));
    const bgi::Framebuffer diagram_shown = Drawn(explorer);

    EXPECT_EQ(explorer.Handle(KeyEvent(PictureKey::Enter)),
              ExplorerAction::Redraw);
    const PhaseExplorer* phase = explorer.phase();
    ASSERT_NE(phase, nullptr);
    ASSERT_EQ(phase->state().common.parameters.size(), 1u);
    EXPECT_EQ(phase->state().common.parameters[0],
              (model::Parameter{"p", real::StoreReal6(row.value)}));
    EXPECT_EQ(phase->solved().start, row.start);
    // Its band names the parameter's value until the first key.
    EXPECT_EQ(phase->state().common.note, BandNote::Parameter);
    // Keys go to the phase picture: a click adds a trajectory there.
    explorer.Handle(ClickEvent(300, 200));
    EXPECT_EQ(explorer.phase()->solved().trajectories.size(), 2u);
    EXPECT_EQ(explorer.state().common.crosshair, at);

    EXPECT_EQ(explorer.Handle(KeyEvent(PictureKey::Escape)),
              ExplorerAction::Redraw);
    EXPECT_EQ(explorer.phase(), nullptr);
    EXPECT_EQ(ViewOf(explorer.state().common.scale), ViewOf(view));
    EXPECT_TRUE(Drawn(explorer) == diagram_shown);
    EXPECT_EQ(explorer.Handle(KeyEvent(PictureKey::Escape)),
              ExplorerAction::End);
  }
}

TEST(DiagramExplorerTest, AClosedWindowInThePhasePictureEndsBoth) {
  const compute::Diagram diagram = HandMadeDiagram();
  DiagramExplorer explorer(LineProblem(), diagram, 0, "",
                           messages::Language::German);
  explorer.Handle(KeyEvent(PictureKey::Right));
  explorer.Handle(KeyEvent(PictureKey::Enter));
  ASSERT_NE(explorer.phase(), nullptr);
  bgi::PictureEvent closed;
  closed.kind = bgi::PictureEvent::Kind::Closed;
  EXPECT_EQ(explorer.Handle(closed), ExplorerAction::End);
}

// The Brusselator x' = 1 - (b+1)x + x²y, y' = bx - x²y from b = 0.5 to `to`:
// its equilibrium (1, b) is stable below b = 2 and unstable above.
TEST(DiagramExplorerTest, ThePhasePictureIsTheProblemsAtThePointsValue) {
  const struct {
    double to;
    bool stable;
  } rows[] = {{1.5, true}, {3.0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.to);
    const model::OdeProblem problem = compute::testing::Brusselator();
    compute::ContinuationOptions options;
    options.parameter = "b";
    options.from = 0.5;
    options.to = row.to;
    const compute::ContinuationResult run = compute::Continue(problem, options);
    ASSERT_TRUE(run.ok());
    DiagramExplorer explorer(problem, *run.diagram(), 0, "",
                             messages::Language::German);
    // The branch's last point, on the range's end.
    const Crosshair at = PixelAt(explorer.state().common.scale, row.to, 1.0);
    explorer.Handle(ClickEvent(at.column, at.row));
    explorer.Handle(KeyEvent(PictureKey::Enter));
    ASSERT_NE(explorer.phase(), nullptr);
    EXPECT_EQ(
        real::LoadReal6(explorer.phase()->state().common.parameters[0].value),
        real::LoadReal6(real::StoreReal6(row.to)));
    ASSERT_EQ(explorer.phase()->solved().start.size(), 2u);
    EXPECT_NEAR(explorer.phase()->solved().start[0], 1.0, 1e-9);
    EXPECT_NEAR(explorer.phase()->solved().start[1], row.to, 1e-9);
    // E: the equilibrium in the phase picture, typed at that value.
    explorer.Handle(CharacterEvent('e'));
    const std::vector<compute::Equilibrium>& found =
        explorer.phase()->solved().equilibria;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].at[1], row.to, 1e-6);
    EXPECT_EQ(found[0].stable, std::optional<bool>(row.stable));
  }
}

}  // namespace
}  // namespace ui
