#include "ui/explorer/phase_explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "draw/draw_phase.h"
#include "draw/event_marks.h"
#include "draw/framebuffer_canvas.h"
#include "messages/language.h"
#include "messages/picture_texts.h"
#include "model/event.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/explorer_texts.h"
#include "ui/explorer/phase_explorer_state.h"
#include "ui/explorer/phase_texts.h"

namespace ui {
namespace {

using bgi::CharacterEvent;
using bgi::ClickEvent;
using bgi::KeyEvent;
using bgi::PictureKey;

TEST(PhaseExplorerStateTest, SystemLayerKeysSwitchAndAskForWhatTheyNeed) {
  const struct {
    char key;
    bool PhaseExplorerState::*flag;
    ExplorerAction action;
  } rows[] = {
      {'n', &PhaseExplorerState::nullclines, ExplorerAction::Recompute},
      {'E', &PhaseExplorerState::equilibria, ExplorerAction::Recompute},
      {'s', &PhaseExplorerState::separatrices, ExplorerAction::Recompute},
      {'T', &PhaseExplorerState::time, ExplorerAction::Redraw},
  };
  // A new state for each row keeps the flags apart. The rows mix capitals and small letters, so
  // the folding of case is covered too.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    PhaseExplorerState state;
    // Recompute is the answer only while values_known is true; with it false HandlePhaseEvent
    // would return Redraw for the same key.
    EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent(row.key)), row.action);
    EXPECT_TRUE(state.*row.flag);
    HandlePhaseEvent(state, CharacterEvent(row.key));
    EXPECT_FALSE(state.*row.flag);
  }
}

TEST(PhaseExplorerStateTest, TheTimePictureTakesOnlyItsOwnKeys) {
  PhaseExplorerState state;
  // From here on the state is in the time picture, and the next four events must stop at
  // ActsInTimePicture before they reach the common rules.
  HandlePhaseEvent(state, CharacterEvent('t'));
  HandlePhaseEvent(state, KeyEvent(PictureKey::Left));
  HandlePhaseEvent(state, ClickEvent(300, 200));
  HandlePhaseEvent(state, CharacterEvent('+'));
  HandlePhaseEvent(state, KeyEvent(PictureKey::Enter));
  EXPECT_FALSE(state.common.crosshair);
  EXPECT_FALSE(state.common.view);
  EXPECT_TRUE(state.common.starts.empty());
  HandlePhaseEvent(state, CharacterEvent('L'));
  EXPECT_TRUE(state.common.layers.lines);
  HandlePhaseEvent(state, CharacterEvent('h'));
  EXPECT_EQ(state.common.note, BandNote::Help);
  // Esc gets through as well, and it ends the picture even while the help is showing.
  EXPECT_EQ(HandlePhaseEvent(state, KeyEvent(PictureKey::Escape)),
            ExplorerAction::End);
}

TEST(PhaseExplorerStateTest, OSwitchesTheSectionPictureOnlyWhenThereIsOne) {
  const struct {
    const char* keys;
    bool has_section;
    bool time;
    bool section;  // after the keys
    DynamicsNote note;
    bool three_d;
  } rows[] = {
      {"o", true, false, true, DynamicsNote::Section, false},
      {"oO", true, false, false, DynamicsNote::Orbits, false},
      {"ooo", true, false, true, DynamicsNote::Section, false},
      {"on", true, false, true, DynamicsNote::None, false},  // cleared
      {"o", false, false, false, DynamicsNote::NoSection, false},
      {"O", false, false, false, DynamicsNote::NoSection, false},
      // The time picture and the 3-D view draw the trajectories.
      {"o", true, true, false, DynamicsNote::None, false},
      {"o", true, false, false, DynamicsNote::None, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    PhaseExplorerState state;
    state.has_section = row.has_section;
    state.time = row.time;
    state.variables = 3;
    state.axes.depth = row.three_d ? 2 : compute::kNoAxis;
    for (const char* key = row.keys; *key != '\0'; ++key) {
      const ExplorerAction action =
          HandlePhaseEvent(state, CharacterEvent(*key));
      if (*key == 'o' || *key == 'O') {
        EXPECT_EQ(action, ExplorerAction::Redraw);
      }
    }
    EXPECT_EQ(state.section, row.section);
    EXPECT_EQ(state.SectionShown(), row.section);
    EXPECT_EQ(state.dynamics, row.note);
    EXPECT_TRUE(state.common.starts.empty());
    EXPECT_EQ(state.request, PhaseRequest::None);
  }
}

// A picture of two trajectories with a section "x=0" (three crossings)
// and an event "y=1" (one).
compute::Solved TwoTrajectoriesWithASection() {
  compute::Solved solved;
  solved.compiled_events.requests = {{*model::ParseEvent("y=1").event, false},
                                     {*model::ParseEvent("x=0").event, true}};
  solved.trajectories.resize(2);
  solved.trajectories[0].events = {{1, 0.5, true, {0.0, 0.3}},
                                   {0, 0.7, true, {0.2, 1.0}},
                                   {1, 1.5, false, {0.0, -0.3}}};
  solved.trajectories[1].events = {{1, 2.0, true, {0.0, 0.4}}};
  return solved;
}

TEST(PhaseExplorerStateTest, TheBandSaysWhichPictureOShowsAndItsPoints) {
  const struct {
    messages::Language language;
    DynamicsNote note;
    const char* line;
  } rows[] = {
      {messages::Language::German, DynamicsNote::Section,
       "Schnittbild: 3 Punkte  O zeigt die Bahnen"},
      {messages::Language::English, DynamicsNote::Section,
       "Section picture: 3 points  O shows the orbits"},
      {messages::Language::German, DynamicsNote::Orbits,
       "Bahnen  O zeigt das Schnittbild"},
      {messages::Language::English, DynamicsNote::Orbits,
       "Orbits  O shows the section picture"},
      {messages::Language::German, DynamicsNote::NoSection,
       "Kein Schnitt: show --section \"x=0:up\" gibt einen"},
      {messages::Language::English, DynamicsNote::NoSection,
       "No section: show --section \"x=0:up\" gives one"},
  };
  const compute::Solved solved = TwoTrajectoriesWithASection();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    PhaseExplorerState state;
    state.dynamics = row.note;
    EXPECT_EQ(PhaseBandLines(state, solved, row.language),
              std::vector<std::string>{row.line});
  }
  // One point is one "Punkt".
  compute::Solved one = TwoTrajectoriesWithASection();
  one.trajectories.erase(one.trajectories.begin());  // the second's crossing
  PhaseExplorerState state;
  state.dynamics = DynamicsNote::Section;
  EXPECT_EQ(
      PhaseBandLines(state, one, messages::Language::German),
      std::vector<std::string>{"Schnittbild: 1 Punkt  O zeigt die Bahnen"});
  EXPECT_EQ(
      PhaseBandLines(state, one, messages::Language::English),
      std::vector<std::string>{"Section picture: 1 point  O shows the orbits"});
}

model::SystemProblem Pendulum() {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);
  return problem;
}

PhaseExplorer ExplorerOf(const model::SystemProblem& problem) {
  compute::Result first = compute::Solve(problem);
  EXPECT_TRUE(first.ok());
  return PhaseExplorer(model::OdeProblemOf(problem), std::move(*first.solved()),
                       messages::Language::German);
}

// The crosshair on (x, y) of the explorer's current axes.
void PointAt(PhaseExplorer& explorer, long double x, long double y) {
  // The map is built anew on each call, since a zoom changes which pixel (x, y) falls on. Rows
  // count downwards, so the row offset is subtracted. Rounding to whole pixels moves the point by
  // up to half a pixel, so a start made by the click need not be exactly (x, y).
  const model::ScreenMap map(explorer.state().common.scale);
  explorer.Handle(ClickEvent(
      static_cast<int>(std::lround(model::kXMinColumn + map.ColumnOffset(x))),
      static_cast<int>(std::lround(model::kYMinRow - map.RowOffset(y)))));
}

TEST(PhaseExplorerTest, AFreshExplorerDrawsExactlyTheFirstPhasePicture) {
  const model::SystemProblem problem = Pendulum();
  const PhaseExplorer explorer = ExplorerOf(problem);
  bgi::Framebuffer shown;
  explorer.Draw(shown);

  compute::Result first = compute::Solve(problem);
  bgi::Framebuffer expected;
  draw::FramebufferCanvas canvas(expected);
  draw::DrawPhasePicture(
      *first.solved(),
      messages::SystemBandEquation(problem.formulas[0], problem.formulas[1],
                                   std::nullopt, messages::Language::German),
      {"",
       messages::PictureBandTexts(messages::Language::German).continue_hint},
      draw::PhaseLayers{}, canvas);
  EXPECT_TRUE(shown == expected);
}

TEST(PhaseExplorerTest, ClicksAddTrajectoriesAndLayersAreComputedForTheView) {
  PhaseExplorer explorer = ExplorerOf(Pendulum());
  PointAt(explorer, 0.5L, 0.5L);
  // The problem's own trajectory comes first and the clicked one second, so one click gives two.
  ASSERT_EQ(explorer.solved().trajectories.size(), 2u);
  EXPECT_FALSE(explorer.solved().trajectories[1].points.empty());

  explorer.Handle(CharacterEvent('n'));
  explorer.Handle(CharacterEvent('e'));
  EXPECT_FALSE(explorer.solved().f_nullcline.empty());
  EXPECT_FALSE(explorer.solved().equilibria.empty());
  // The trajectory through the clicked point is kept with the new layers.
  EXPECT_EQ(explorer.solved().trajectories.size(), 2u);

  // Removes the clicked start; the problem's own trajectory is not among the starts and remains.
  explorer.Handle(KeyEvent(PictureKey::Backspace));
  EXPECT_EQ(explorer.solved().trajectories.size(), 1u);
}

// Both pictures hold the same parts to the bit.
void ExpectSamePicture(const compute::Solved& shown,
                       const compute::Solved& fresh) {
  ASSERT_EQ(shown.trajectories.size(), fresh.trajectories.size());
  for (std::size_t i = 0; i < shown.trajectories.size(); ++i) {
    SCOPED_TRACE("trajectory " + std::to_string(i));
    const compute::Trajectory& a = shown.trajectories[i];
    const compute::Trajectory& b = fresh.trajectories[i];
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.states, b.states);
    EXPECT_EQ(a.forward_end, b.forward_end);
    EXPECT_EQ(a.backward_end, b.backward_end);
  }
  auto points_of = [](const std::vector<compute::Polyline>& lines) {
    std::vector<std::vector<model::Point>> points;
    for (const compute::Polyline& line : lines) {
      points.push_back(line.points);
    }
    return points;
  };
  EXPECT_EQ(points_of(shown.f_nullcline), points_of(fresh.f_nullcline));
  EXPECT_EQ(points_of(shown.g_nullcline), points_of(fresh.g_nullcline));
  ASSERT_EQ(shown.equilibria.size(), fresh.equilibria.size());
  for (std::size_t i = 0; i < shown.equilibria.size(); ++i) {
    EXPECT_EQ(shown.equilibria[i].at, fresh.equilibria[i].at);
    EXPECT_EQ(shown.equilibria[i].kind, fresh.equilibria[i].kind);
    EXPECT_EQ(shown.equilibria[i].eigenvalues, fresh.equilibria[i].eigenvalues);
  }
  ASSERT_EQ(shown.separatrices.size(), fresh.separatrices.size());
  for (std::size_t i = 0; i < shown.separatrices.size(); ++i) {
    EXPECT_EQ(shown.separatrices[i].equilibrium,
              fresh.separatrices[i].equilibrium);
    EXPECT_EQ(shown.separatrices[i].stable, fresh.separatrices[i].stable);
    EXPECT_EQ(shown.separatrices[i].curve.points,
              fresh.separatrices[i].curve.points);
  }
}

// Solve of `problem` with everything `explorer` shows now.
compute::Solved FreshPicture(const model::OdeProblem& problem,
                             const PhaseExplorer& explorer) {
  compute::SolveOptions options;
  options.starts = explorer.state().common.starts;
  options.view = explorer.state().common.view;
  options.nullclines = explorer.state().nullclines;
  options.equilibria = explorer.state().equilibria;
  options.separatrices = explorer.state().separatrices;
  options.axes = explorer.solved().axes;
  compute::Result fresh = compute::Solve(problem, options);
  EXPECT_TRUE(fresh.ok());
  return std::move(*fresh.solved());
}

// The pendulum swinging from x = 3: zoomed out, its view holds the
// saddles at x = -pi and pi, so the separatrices have branches to trace.
model::SystemProblem WideSwing() {
  model::SystemProblem problem = Pendulum();
  problem.start[0] = real::StoreReal6(3.0L);
  return problem;
}

TEST(PhaseExplorerTest, TrajectoriesAddedOneByOneAreThoseOfOneComputation) {
  const model::SystemProblem problem = WideSwing();
  PhaseExplorer explorer = ExplorerOf(problem);
  // With the equilibria on, each added trajectory also has to leave that layer as a full solve
  // would give it.
  explorer.Handle(CharacterEvent('e'));
  // Points of the view, as fractions of its width and height.
  const model::Point fractions[] = {{0.5L, 0.6L}, {0.2L, 0.3L}, {0.8L, 0.1L},
                                    {0.1L, 0.9L}, {0.7L, 0.7L}, {0.4L, 0.2L}};
  const model::AxisScale& scale = explorer.state().common.scale;
  // The bounds are read once before the loop, so all six points refer to the same view.
  const long double x0 = real::LoadReal6(scale.x_axis_min);
  const long double x1 = real::LoadReal6(scale.x_axis_max);
  const long double y0 = real::LoadReal6(scale.y_axis_min);
  const long double y1 = real::LoadReal6(scale.y_axis_max);
  for (const model::Point& f : fractions) {
    SCOPED_TRACE(explorer.state().common.starts.size());
    // The fraction (0.2, 0.3) means a fifth of the width from the left and three tenths of the
    // height from the bottom. The scattered points give trajectories of different shapes, and the
    // picture is compared after each one, not just at the end.
    PointAt(explorer, x0 + f.x * (x1 - x0), y0 + f.y * (y1 - y0));
    ExpectSamePicture(explorer.solved(),
                      FreshPicture(model::OdeProblemOf(problem), explorer));
  }
  // Six clicks and the problem's own trajectory make seven.
  ASSERT_EQ(explorer.solved().trajectories.size(), 7u);
  // Backspace drops the last one; Enter traces it again.
  for (const ExplorerAction expected :
       {ExplorerAction::Redraw, ExplorerAction::Redraw}) {
    // Redraw is expected although a trajectory disappears, so Handle must compare the requests and
    // not rely on the action alone.
    EXPECT_EQ(explorer.Handle(KeyEvent(PictureKey::Backspace)), expected);
    ExpectSamePicture(explorer.solved(),
                      FreshPicture(model::OdeProblemOf(problem), explorer));
  }
  explorer.Handle(KeyEvent(PictureKey::Enter));
  // Two were dropped from seven and one came back: 7 - 2 + 1 = 6.
  ASSERT_EQ(explorer.solved().trajectories.size(), 6u);
  ExpectSamePicture(explorer.solved(),
                    FreshPicture(model::OdeProblemOf(problem), explorer));
}

// Beyond the plane of two the equilibria are searched in the box the
// trajectories span: a new trajectory widens it, and they follow.
TEST(PhaseExplorerTest, EquilibriaOfThreeVariablesFollowTheTrajectories) {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "z"};
  problem.formulas = {"y", "-x", "(z-2)*(z+2)*z"};
  problem.start = {1.0, 0.0, 1.0};
  problem.t1 = 5.0;
  compute::Result first = compute::Solve(problem);
  ASSERT_TRUE(first.ok());
  PhaseExplorer explorer(problem, std::move(*first.solved()),
                         messages::Language::German);
  explorer.Handle(CharacterEvent('e'));
  ExpectSamePicture(explorer.solved(), FreshPicture(problem, explorer));
  const std::size_t before = explorer.solved().equilibria.size();
  PointAt(explorer, 0.5L, 0.5L);
  ASSERT_EQ(explorer.solved().trajectories.size(), 2u);
  ExpectSamePicture(explorer.solved(), FreshPicture(problem, explorer));
  explorer.Handle(KeyEvent(PictureKey::Backspace));
  ExpectSamePicture(explorer.solved(), FreshPicture(problem, explorer));
  EXPECT_EQ(explorer.solved().equilibria.size(), before);
}

TEST(PhaseExplorerTest, ALayerKeyGivesThePictureOfOneComputation) {
  const model::SystemProblem problem = WideSwing();
  const struct {
    // Each string is typed key by key, and a repeated letter switches its layer off again. After
    // "nesne" only the separatrices remain; after "snes" the nullclines and the equilibria do. The
    // pairs "es" and "se" check that the order of switching leaves no trace.
    const char* keys;
  } rows[] = {{"n"},  {"e"},   {"s"},   {"nn"},    {"ne"},  {"es"},
              {"se"}, {"sen"}, {"ses"}, {"nesne"}, {"snes"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    PhaseExplorer explorer = ExplorerOf(problem);
    // Zooming out comes first, because the clicks that follow are placed by the axes in force at
    // that moment.
    explorer.Handle(CharacterEvent('-'));
    PointAt(explorer, 0.5L, 0.5L);
    PointAt(explorer, -1.0L, 1.5L);
    for (const char* key = row.keys; *key != '\0'; ++key) {
      SCOPED_TRACE(*key);
      // Switching a layer off is a Recompute too, just like switching it on.
      EXPECT_EQ(explorer.Handle(CharacterEvent(*key)),
                ExplorerAction::Recompute);
      ExpectSamePicture(explorer.solved(),
                        FreshPicture(model::OdeProblemOf(problem), explorer));
    }
    // The saddles at -pi and pi have branches to compare.
    EXPECT_EQ(explorer.solved().separatrices.empty(),
              !explorer.state().separatrices);
  }
}

TEST(PhaseExplorerTest, TheBandNamesTheEquilibriumUnderTheCrosshair) {
  PhaseExplorer explorer = ExplorerOf(Pendulum());
  explorer.Handle(CharacterEvent('e'));
  PointAt(explorer, 0.0L, 0.0L);  // the pendulum at rest: a center
  const std::vector<std::string> lines = PhaseBandLines(
      explorer.state(), explorer.solved(), messages::Language::German);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Zentrum bei (", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("Eigenwerte"), std::string::npos) << lines[1];
}

TEST(PhaseExplorerTest, TheBandSaysWhereATrajectoryEndedEarly) {
  model::SystemProblem problem = Pendulum();
  problem.formulas = {"1", "1/(x-1)"};  // x reaches the pole 1 at t = 1
  problem.start[0] = real::StoreReal6(0.0L);
  problem.t_max = real::StoreReal6(2.0L);
  const PhaseExplorer explorer = ExplorerOf(problem);
  const std::vector<std::string> lines = PhaseBandLines(
      explorer.state(), explorer.solved(), messages::Language::German);
  // At the pole the steps shrink until they no longer move t: a stop, not
  // the crosshair.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Schrittweite zu klein bei t = 1.0000E+00", 0), 0u)
      << lines[0];
}

TEST(PhaseExplorerTest, ZoomAndZeroComeBackToTheFirstPicture) {
  PhaseExplorer explorer = ExplorerOf(Pendulum());
  bgi::Framebuffer first;
  explorer.Draw(first);
  EXPECT_EQ(explorer.Handle(CharacterEvent('+')), ExplorerAction::Recompute);
  ASSERT_TRUE(explorer.state().common.view);
  bgi::Framebuffer zoomed;
  explorer.Draw(zoomed);
  // Shows that the zoom really changed the frame; without this the last comparison would also pass
  // if neither key did anything.
  EXPECT_FALSE(zoomed == first);
  explorer.Handle(CharacterEvent('0'));
  bgi::Framebuffer back;
  explorer.Draw(back);
  EXPECT_TRUE(back == first);
}

// dx/dt = y, dy/dt = -k*(x - k): a center at (k, 0) with eigenvalues
// +-i sqrt(k), on the nullcline x = k; the orbit from (2, 0) goes round it.
model::SystemProblem CenterMovedByK() {
  model::SystemProblem problem = Pendulum();
  problem.formulas[1] = "-k*(x-k)";
  problem.start[0] = real::StoreReal6(2.0L);
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  return problem;
}

// The one equilibrium's x and the size of its eigenvalues' imaginary part;
// every point of the nullcline of g lies on x = k.
void ExpectCenterOf(const compute::Solved& solved, long double k) {
  ASSERT_EQ(solved.equilibria.size(), 1u);
  const compute::Equilibrium& center = solved.equilibria.front();
  EXPECT_NEAR(center.at[0], k, 1e-6L);
  EXPECT_NEAR(std::fabs(center.eigenvalues[0].imag()), std::sqrt(k), 1e-6L);
  ASSERT_FALSE(solved.g_nullcline.empty());
  for (const compute::Polyline& line : solved.g_nullcline) {
    for (const model::Point& point : line.points) {
      EXPECT_NEAR(point.x, k, 1e-3L);
    }
  }
}

TEST(PhaseExplorerTest, AParameterStepComputesEveryLayerAgainInTheSameView) {
  PhaseExplorer explorer = ExplorerOf(CenterMovedByK());
  bgi::Framebuffer first;
  explorer.Draw(first);
  explorer.Handle(CharacterEvent('n'));
  explorer.Handle(CharacterEvent('e'));
  ExpectCenterOf(explorer.solved(), 1.0L);
  const model::AxisScale scale = explorer.state().common.scale;

  EXPECT_EQ(explorer.Handle(CharacterEvent(']')), ExplorerAction::Recompute);
  ExpectCenterOf(explorer.solved(), 1.1L);
  const model::AxisScale& now = explorer.state().common.scale;
  EXPECT_TRUE(now.x_axis_min == scale.x_axis_min &&
              now.x_axis_max == scale.x_axis_max &&
              now.y_axis_min == scale.y_axis_min &&
              now.y_axis_max == scale.y_axis_max);
  EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(),
                           messages::Language::German),
            std::vector<std::string>{
                "k = 1.1000   AltGr+8/9 Schritt, AltGr+7/0 fein"});
  explorer.Handle(CharacterEvent('{'));  // a hundredth of 1.1 down
  ExpectCenterOf(explorer.solved(), 1.089L);

  // The time picture steps too; 0 brings back the first view and value.
  explorer.Handle(CharacterEvent('t'));
  EXPECT_EQ(explorer.Handle(CharacterEvent('[')), ExplorerAction::Recompute);
  EXPECT_LT(real::LoadReal6(explorer.state().common.parameters[0].value),
            1.089L);
  explorer.Handle(CharacterEvent('t'));
  explorer.Handle(CharacterEvent('n'));
  explorer.Handle(CharacterEvent('e'));
  explorer.Handle(CharacterEvent('0'));
  bgi::Framebuffer back;
  explorer.Draw(back);
  EXPECT_TRUE(back == first);
}

TEST(PhaseExplorerTest, HelpNamesTheParameterKeysWhenThereAreParameters) {
  for (const auto language :
       {messages::Language::English, messages::Language::German}) {
    PhaseExplorer with = ExplorerOf(CenterMovedByK());
    PhaseExplorer without = ExplorerOf(Pendulum());
    for (PhaseExplorer* explorer : {&with, &without}) {
      explorer->Handle(CharacterEvent('h'));
      const std::vector<std::string> lines =
          PhaseBandLines(explorer->state(), explorer->solved(), language);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0].starts_with("P "), explorer == &with) << lines[0];
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), kMaxBandLine) << line;
      }
    }
    // Without parameters the keys say so and compute nothing.
    EXPECT_EQ(without.Handle(CharacterEvent(']')), ExplorerAction::Redraw);
    EXPECT_EQ(without.state().common.note, BandNote::NoParameters);
  }
}

model::SystemProblem VanDerPolSystem() {
  model::SystemProblem problem =
      model::PlaneSystem("y", "(1-x*x)*y-x", 2.0L, 0.0L);
  problem.t_max = real::StoreReal6(30.0L);
  return problem;
}

TEST(PhaseExplorerTest, CFindsTheCycleNearTheCrosshairAndGTheExponent) {
  PhaseExplorer explorer = ExplorerOf(VanDerPolSystem());
  // From inside the cycle: found forward from the crosshair's point.
  PointAt(explorer, 0.5L, 0.0L);
  EXPECT_EQ(explorer.Handle(CharacterEvent('c')), ExplorerAction::Redraw);
  ASSERT_TRUE(explorer.solved().cycles);
  ASSERT_EQ(explorer.solved().cycles->size(), 1u);
  EXPECT_NEAR(explorer.solved().cycles->front().cycle.period, 6.6632868593,
              1e-6);
  std::vector<std::string> lines = PhaseBandLines(
      explorer.state(), explorer.solved(), messages::Language::English);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Cycle: period 6.6632869, stable");
  EXPECT_TRUE(lines[1].starts_with("Multipliers 1, 0.00085")) << lines[1];
  bgi::Framebuffer screen;
  explorer.Draw(screen);
  int cycle_pixels = 0;
  for (int row = 0; row < bgi::kScreenHeight; ++row) {
    for (int column = 0; column < bgi::kScreenWidth; ++column) {
      cycle_pixels += screen.GetPixel(column, row) == draw::kCycleColour;
    }
  }
  EXPECT_GT(cycle_pixels, 200);
  // The next key clears the band; the cycle stays, also in a new view.
  explorer.Handle(CharacterEvent('+'));
  EXPECT_EQ(explorer.state().dynamics, DynamicsNote::None);
  EXPECT_EQ(explorer.solved().cycles->size(), 1u);

  explorer.Handle(CharacterEvent('G'));
  ASSERT_TRUE(explorer.solved().lyapunov);
  lines = PhaseBandLines(explorer.state(), explorer.solved(),
                         messages::Language::English);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Largest Lyapunov exponent")) << lines[0];

  // H three times: the second page names the axes' keys, the third C, G
  // and O.
  explorer.Handle(CharacterEvent('h'));
  explorer.Handle(CharacterEvent('h'));
  lines = PhaseBandLines(explorer.state(), explorer.solved(),
                         messages::Language::English);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("X Y axes")) << lines[0];
  explorer.Handle(CharacterEvent('h'));
  lines = PhaseBandLines(explorer.state(), explorer.solved(),
                         messages::Language::English);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("C cycle")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("O section picture/orbits")) << lines[1];
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), kMaxBandLine) << line;
  }
}

// S without a saddle in the view says why no separatrices appear, in both
// languages, until the next key; with one the separatrices are drawn and the
// band says nothing of it.
TEST(PhaseExplorerTest, SSaysWhenThereIsNoSaddleInTheView) {
  model::SystemProblem damped = VanDerPolSystem();
  damped.formulas[1] = "-x-0.2*y";
  model::SystemProblem saddle = Pendulum();  // x' = y
  saddle.formulas[1] = "x";                  // a saddle at (0, 0)
  const struct {
    model::SystemProblem problem;
    DynamicsNote note;
    std::vector<std::string> german;
    std::vector<std::string> english;
  } rows[] = {
      {damped,
       DynamicsNote::NoSaddle,
       {"Kein Sattel im Bild: keine Separatrizen"},
       {"No saddle in the view: no separatrices"}},
      {saddle, DynamicsNote::None, {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.problem.formulas[1]);
    PhaseExplorer explorer = ExplorerOf(row.problem);
    explorer.Handle(CharacterEvent('s'));
    EXPECT_TRUE(explorer.state().separatrices);
    EXPECT_EQ(explorer.state().dynamics, row.note);
    EXPECT_EQ(explorer.solved().separatrices.empty(),
              row.note == DynamicsNote::NoSaddle);
    if (row.note != DynamicsNote::None) {
      EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(),
                               messages::Language::German),
                row.german);
      EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(),
                               messages::Language::English),
                row.english);
    }
    explorer.Handle(CharacterEvent('l'));
    EXPECT_EQ(explorer.state().dynamics, DynamicsNote::None);
    explorer.Handle(CharacterEvent('s'));  // off: nothing to say
    EXPECT_EQ(explorer.state().dynamics, DynamicsNote::None);
  }
}

TEST(PhaseExplorerTest, CSaysWhenThereIsNoCycle) {
  model::SystemProblem damped = VanDerPolSystem();
  damped.formulas[1] = "-x-0.2*y";
  PhaseExplorer explorer = ExplorerOf(damped);
  explorer.Handle(CharacterEvent('c'));
  EXPECT_EQ(explorer.state().dynamics, DynamicsNote::NoCycle);
  EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(),
                           messages::Language::English),
            std::vector<std::string>{"No cycle near the crosshair"});
  ASSERT_TRUE(explorer.solved().cycles == std::nullopt ||
              explorer.solved().cycles->empty());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

model::OdeProblem LorenzProblem() {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "z"};
  problem.formulas = {"10*(y-x)", "x*(28-z)-y", "x*y-8/3*z"};
  problem.start = {1.0, 1.0, 1.0};
  problem.t1 = 5.0;
  return problem;
}

TEST(PhaseExplorerTest, AxesKeysTurnAndTheTimePictureDrawWithoutComputing) {
  const model::OdeProblem problem = LorenzProblem();
  compute::Result first = compute::Solve(problem);
  ASSERT_TRUE(first.ok());
  PhaseExplorer explorer(problem, std::move(*first.solved()),
                         messages::Language::German);
  bgi::Framebuffer screen;
  for (const char key : {'z', 'R', '+', '0', 'x', 'y', 'z', 'r', 't', 'T'}) {
    SCOPED_TRACE(key);
    const bgi::PictureEvent event =
        key == 'R' ? KeyEvent(PictureKey::Right) : CharacterEvent(key);
    explorer.Handle(event);
    explorer.Draw(screen);
  }
  EXPECT_EQ(explorer.state().axes,
            (compute::PlotAxes{compute::kTimeAxis, 0, compute::kNoAxis}));
  EXPECT_EQ(explorer.solved().axes, explorer.state().axes);
}

// The time picture's band names its axes, t across and every variable
// drawn over it, not the plane's axes; T back shows the plane's again.
TEST(PhaseExplorerTest, TheTimePicturesBandSaysWhatItShows) {
  const model::OdeProblem lorenz = LorenzProblem();
  compute::Result lorenz_first = compute::Solve(lorenz);
  ASSERT_TRUE(lorenz_first.ok());
  PhaseExplorer three(lorenz, std::move(*lorenz_first.solved()),
                      messages::Language::German);
  PhaseExplorer two = ExplorerOf(Pendulum());
  const std::string lorenz_equation =
      "dx/dt = 10*(y-x), dy/dt = x*(28-z)-y, dz/dt = x*y-8/3*z";
  const std::string pendulum_equation = "dx/dt = y, dy/dt = -sin(x)";
  const struct {
    PhaseExplorer* explorer;
    messages::Language language;
    std::vector<std::string> time;
    std::vector<std::string> plane;
  } rows[] = {
      {&three,
       messages::Language::German,
       {lorenz_equation, "Zeitbild: X t  Y x, y, z  T Phasenbild"},
       {lorenz_equation, "Achsen: X x  Y y  Z keine"}},
      {&three,
       messages::Language::English,
       {lorenz_equation, "Time picture: X t  Y x, y, z  T phase picture"},
       {lorenz_equation, "Axes: X x  Y y  Z none"}},
      {&two,
       messages::Language::German,
       {pendulum_equation, "Zeitbild: X t  Y x, y  T Phasenbild"},
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time.back());
    PhaseExplorer& explorer = *row.explorer;
    const std::string& equation = row.time.front();
    explorer.Handle(CharacterEvent('t'));
    ASSERT_TRUE(explorer.state().time);
    EXPECT_EQ(RestingBandLines(explorer.state(), explorer.solved(), equation,
                               row.language),
              row.time);
    explorer.Handle(CharacterEvent('t'));
    EXPECT_EQ(RestingBandLines(explorer.state(), explorer.solved(), equation,
                               row.language),
              row.plane);
  }
}

TEST(PhaseExplorerTest, AStartKeepsEveryCoordinateInANewPlane) {
  const model::OdeProblem problem = LorenzProblem();
  compute::Result first = compute::Solve(problem);
  ASSERT_TRUE(first.ok());
  PhaseExplorer explorer(problem, std::move(*first.solved()),
                         messages::Language::German);
  PointAt(explorer, 5.0L, -3.0L);
  ASSERT_EQ(explorer.solved().trajectories.size(), 2u);
  const std::vector<double> start =
      explorer.solved().trajectories[1].start_state;
  ASSERT_EQ(start.size(), 3u);
  EXPECT_NEAR(start[0], 5.0, 0.2);
  EXPECT_EQ(start[2], 1.0);  // z from the problem's start
  // The plane z, y: the start's point there is (z, y), and its trajectory
  // starts from the same whole state.
  explorer.Handle(CharacterEvent('x'));
  EXPECT_EQ(explorer.state().axes.horizontal, 2);
  ASSERT_EQ(explorer.solved().trajectories.size(), 2u);
  EXPECT_EQ(explorer.solved().trajectories[1].start_state, start);
  EXPECT_EQ(explorer.state().common.starts.front(),
            (model::Point{start[2], start[1]}));
  // A new view computes it from there again.
  explorer.Handle(CharacterEvent('-'));
  EXPECT_EQ(explorer.solved().trajectories[1].start_state, start);
}

// The events of `requests` as Solve takes them.
std::vector<compute::EventRequest> Requests(
    const std::vector<std::pair<const char*, bool>>& requests) {
  std::vector<compute::EventRequest> events;
  for (const auto& [text, section] : requests) {
    events.push_back({*model::ParseEvent(text, !section).event, section});
  }
  return events;
}

// The explorer of `problem` as show starts it with `options`, speaking
// `language`.
PhaseExplorer ExplorerWith(const model::OdeProblem& problem,
                           const compute::SolveOptions& options,
                           messages::Language language) {
  compute::Result first = compute::Solve(problem, options);
  EXPECT_TRUE(first.ok());
  PhaseExplorerState shown;
  shown.axes = options.axes;
  return PhaseExplorer(problem, std::move(*first.solved()), language,
                       std::move(shown));
}

// Every event of every trajectory: which, where, the state there.
void ExpectSameEvents(const compute::Solved& shown,
                      const compute::Solved& fresh) {
  ASSERT_EQ(shown.trajectories.size(), fresh.trajectories.size());
  for (std::size_t i = 0; i < shown.trajectories.size(); ++i) {
    SCOPED_TRACE("trajectory " + std::to_string(i));
    const std::vector<compute::EventPoint>& a = shown.trajectories[i].events;
    const std::vector<compute::EventPoint>& b = fresh.trajectories[i].events;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k].event, b[k].event);
      EXPECT_EQ(a[k].t, b[k].t);
      EXPECT_EQ(a[k].state, b[k].state);
    }
  }
}

// The pixels of `colour` in the plot area (not the band).
int PixelsOf(const bgi::Framebuffer& screen, std::uint8_t colour) {
  int count = 0;
  for (int row = kCrosshairTop; row <= kCrosshairBottom; ++row) {
    for (int column = model::kPlotLeft; column <= model::kPlotRight; ++column) {
      count += screen.GetPixel(column, row) == colour;
    }
  }
  return count;
}

// van der Pol from (2, 0) with the section x = 1 and the event x = -1
// (each crossed up and down on the cycle): the explorer's first picture is
// the one solve --section draws, and O shows the orbits with the events'
// marks.
TEST(PhaseExplorerTest, TheSectionPictureIsTheOneSolveDrawsAndOShowsTheOrbits) {
  constexpr messages::Language kEnglish = messages::Language::English;
  const model::OdeProblem problem = model::OdeProblemOf(VanDerPolSystem());
  compute::SolveOptions options;
  options.events = Requests({{"x=1", true}, {"x=-1", false}});
  PhaseExplorer explorer = ExplorerWith(problem, options, kEnglish);
  EXPECT_TRUE(explorer.state().section);
  bgi::Framebuffer shown;
  explorer.Draw(shown);

  compute::Result solved = compute::Solve(problem, options);
  bgi::Framebuffer expected;
  draw::FramebufferCanvas canvas(expected);
  draw::PhaseLayers section;
  section.section = true;
  const std::string equation = messages::SystemBandEquation(
      problem.variables, problem.formulas, std::nullopt, kEnglish);
  draw::DrawPhasePicture(
      *solved.solved(), equation,
      {"", messages::PictureBandTexts(kEnglish).continue_hint}, section,
      canvas);
  // The band below it says which picture it is and how many points.
  for (int row = 0; row <= kCrosshairBottom; ++row) {
    for (int column = 0; column < bgi::kScreenWidth; ++column) {
      ASSERT_EQ(shown.GetPixel(column, row), expected.GetPixel(column, row))
          << column << ", " << row;
    }
  }
  const std::size_t crossings =
      solved.solved()->trajectories.front().events.size() -
      static_cast<std::size_t>(std::count_if(
          solved.solved()->trajectories.front().events.begin(),
          solved.solved()->trajectories.front().events.end(),
          [](const compute::EventPoint& point) { return point.event == 1; }));
  EXPECT_GT(crossings, 4u);
  EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(), kEnglish),
            std::vector<std::string>{});
  EXPECT_EQ(
      RestingBandLines(explorer.state(), explorer.solved(), equation, kEnglish),
      (std::vector<std::string>{
          equation, "Section picture: " + std::to_string(crossings) +
                        " points  O shows the orbits"}));
  const int dots = PixelsOf(shown, draw::kCurveColour);
  EXPECT_GT(dots, 0);

  explorer.Handle(CharacterEvent('o'));
  EXPECT_FALSE(explorer.state().section);
  EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(), kEnglish),
            std::vector<std::string>{"Orbits  O shows the section picture"});
  EXPECT_EQ(
      RestingBandLines(explorer.state(), explorer.solved(), equation, kEnglish),
      std::vector<std::string>{});
  bgi::Framebuffer orbits;
  explorer.Draw(orbits);
  EXPECT_GT(PixelsOf(orbits, draw::kCurveColour), 10 * dots);
  // The marks of x = -1 on the orbits, a + of 13 pixels where the cycle
  // crosses it going left and one going right: without the event none.
  options.events.pop_back();
  PhaseExplorer unmarked = ExplorerWith(problem, options, kEnglish);
  unmarked.Handle(CharacterEvent('o'));
  bgi::Framebuffer plain;
  unmarked.Draw(plain);
  EXPECT_GT(PixelsOf(orbits, draw::kEventColour),
            PixelsOf(plain, draw::kEventColour) + 20);
}

// Henon-Heiles at energy 1/12 in the section x = 0 (going up), plane
// (y, py): each start traces only its own trajectory, and the points are
// those of one computation with every start.
TEST(PhaseExplorerTest, TheHenonHeilesSectionFollowsTheStartsAdded) {
  constexpr messages::Language kEnglish = messages::Language::English;
  model::OdeProblem problem;
  problem.variables = {"x", "y", "px", "py"};
  problem.formulas = {"px", "py", "-x-2*x*y", "-y-x^2+y^2"};
  problem.start = {0.0, 0.1, 0.3990544, 0.0};
  problem.t1 = 300.0;
  problem.method = model::Method::Dop853;
  problem.rtol = problem.atol = 1e-10;
  compute::SolveOptions options;
  options.axes = {1, 3, compute::kNoAxis};
  options.events = Requests({{"x=0:up", true}});
  PhaseExplorer explorer = ExplorerWith(problem, options, kEnglish);
  ASSERT_TRUE(explorer.state().section);
  PointAt(explorer, 0.2L, 0.1L);
  PointAt(explorer, -0.1L, 0.2L);
  ASSERT_EQ(explorer.solved().trajectories.size(), 3u);

  options.full_starts = {explorer.solved().trajectories[1].start_state,
                         explorer.solved().trajectories[2].start_state};
  compute::Result fresh = compute::Solve(problem, options);
  ASSERT_TRUE(fresh.ok());
  ExpectSameEvents(explorer.solved(), *fresh.solved());
  std::size_t points = 0;
  for (const compute::Trajectory& trajectory : explorer.solved().trajectories) {
    EXPECT_GT(trajectory.events.size(), 10u);
    points += trajectory.events.size();
  }
  explorer.Handle(CharacterEvent('o'));
  explorer.Handle(CharacterEvent('o'));
  EXPECT_EQ(
      PhaseBandLines(explorer.state(), explorer.solved(), kEnglish),
      std::vector<std::string>{"Section picture: " + std::to_string(points) +
                               " points  O shows the orbits"});
  // A new view traces every start again with its section.
  explorer.Handle(CharacterEvent('-'));
  ExpectSameEvents(explorer.solved(), *fresh.solved());
  // With nothing else to say, the band names the axes and the points.
  EXPECT_EQ(
      RestingBandLines(explorer.state(), explorer.solved(), "dx/dt", kEnglish),
      (std::vector<std::string>{"Axes: X y  Y py  Z none",
                                "Section picture: " + std::to_string(points) +
                                    " points  O shows the orbits"}));
}

TEST(PhaseExplorerTest, OWithoutASectionSaysHowToGiveOne) {
  PhaseExplorer explorer = ExplorerOf(Pendulum());
  bgi::Framebuffer first;
  explorer.Draw(first);
  EXPECT_EQ(explorer.Handle(CharacterEvent('o')), ExplorerAction::Redraw);
  EXPECT_FALSE(explorer.state().section);
  EXPECT_EQ(PhaseBandLines(explorer.state(), explorer.solved(),
                           messages::Language::German),
            std::vector<std::string>{
                "Kein Schnitt: show --section \"x=0:up\" gibt einen"});
  // The next key clears the band: the picture is the first again.
  explorer.Handle(CharacterEvent('l'));
  explorer.Handle(CharacterEvent('l'));
  bgi::Framebuffer back;
  explorer.Draw(back);
  EXPECT_TRUE(back == first);
}

}  // namespace
}  // namespace ui
