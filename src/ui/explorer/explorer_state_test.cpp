/*
 * Drives HandleEvent with made-up keys and clicks and checks the returned action together with the
 * state left behind. Nothing is computed or drawn, so state.scale keeps the axes set up at the
 * start of each test, even after a view is asked for. Expected pixels and values follow from those
 * axes, x -8..0 and y 0..3. SteppedValue is also tested on its own with a table of values.
 */
#include "ui/explorer/explorer_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/plot_view.h"

namespace ui {
namespace {

using bgi::CharacterEvent;
using bgi::ClickEvent;
using bgi::KeyEvent;
using bgi::PictureEvent;
using bgi::PictureKey;

// The state of the default problem's first picture: x -8..0, y 0..3.
ExplorerState DefaultState() {
  ExplorerState state;
  auto plot = std::make_unique<model::PlotData>();
  // The y values 0.37..2.7 are widened to the labelled axis 0..3, which the expected y values
  // below rely on.
  ScaleAxes(-8.0L, 0.0L, 0.37L, 2.7L, state.scale, *plot);
  return state;
}

TEST(ExplorerStateTest, LayerKeysToggleInEitherCase) {
  ExplorerState state = DefaultState();
  EXPECT_EQ(HandleEvent(state, CharacterEvent('r')), ExplorerAction::Redraw);
  EXPECT_TRUE(state.layers.field);
  EXPECT_EQ(HandleEvent(state, CharacterEvent('R')), ExplorerAction::Redraw);
  EXPECT_FALSE(state.layers.field);
  EXPECT_EQ(HandleEvent(state, CharacterEvent('i')), ExplorerAction::Redraw);
  EXPECT_TRUE(state.layers.isoclines);
  EXPECT_EQ(HandleEvent(state, CharacterEvent('I')), ExplorerAction::Redraw);
  EXPECT_FALSE(state.layers.isoclines);
  HandleEvent(state, CharacterEvent('L'));
  EXPECT_TRUE(state.layers.lines);
  // H again turns the help's page, a third time back to the first.
  for (const BandNote page :
       {BandNote::Help, BandNote::HelpIsoclines, BandNote::Help}) {
    HandleEvent(state, CharacterEvent('h'));
    EXPECT_EQ(state.note, page);
  }
  // F1 and H share the same pages: the loop ended on the first page, so F1 turns to the second.
  HandleEvent(state, KeyEvent(PictureKey::F1));
  EXPECT_EQ(state.note, BandNote::HelpIsoclines);
  HandleEvent(state, CharacterEvent('x'));  // any key ends the help
  EXPECT_EQ(state.note, BandNote::None);
  HandleEvent(state, KeyEvent(PictureKey::F1));
  EXPECT_EQ(state.note, BandNote::Help);
  EXPECT_EQ(HandleEvent(state, KeyEvent(PictureKey::Escape)),
            ExplorerAction::End);
}

// Each row starts from a fresh state, so its first arrow is used up showing the centre (319, 228).
// Two Lefts and an Up therefore move one step left and one up: 319 - 8 = 311 and 228 - 8 = 220.
// With Shift, Right gives 319 + 32 = 351. In the edge rows, 19 of the 20 presses move, 608 pixels
// in all, far more than the way to the edge, so the clamp decides the result.
TEST(ExplorerStateTest, ArrowsShowThenMoveTheCrosshairWithinThePlotArea) {
  const struct {
    const char* name;
    std::vector<PictureEvent> keys;
    Crosshair expected;
  } rows[] = {
      {"first arrow shows the centre",
       {KeyEvent(PictureKey::Left)},
       {319, 228}},
      {"then 8 pixels",
       {KeyEvent(PictureKey::Left), KeyEvent(PictureKey::Left),
        KeyEvent(PictureKey::Up)},
       {311, 220}},
      {"shift moves 32",
       {KeyEvent(PictureKey::Down), KeyEvent(PictureKey::Right, true)},
       {351, 228}},
      {"stops at the right edge",
       std::vector<PictureEvent>(20, KeyEvent(PictureKey::Right, true)),
       {619, 228}},
      {"stops at the top",
       std::vector<PictureEvent>(20, KeyEvent(PictureKey::Up, true)),
       {319, 18}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExplorerState state = DefaultState();
    for (const PictureEvent& key : row.keys) {
      EXPECT_EQ(HandleEvent(state, key), ExplorerAction::Redraw);
    }
    ASSERT_TRUE(state.crosshair.has_value());
    EXPECT_EQ(*state.crosshair, row.expected);
  }
}

TEST(ExplorerStateTest, EnterAndClickAddStartsUpToSixteen) {
  ExplorerState state = DefaultState();
  HandleEvent(state, KeyEvent(PictureKey::Enter));  // no crosshair yet
  EXPECT_TRUE(state.starts.empty());
  HandleEvent(state, KeyEvent(PictureKey::Up));
  HandleEvent(state, KeyEvent(PictureKey::Enter));
  ASSERT_EQ(state.starts.size(), 1u);
  // Turning the stored value back into a pixel must give the centre again, which shows that the
  // start was taken from the crosshair.
  EXPECT_EQ(PixelColumn(state.scale, state.starts[0].x), 319);
  EXPECT_EQ(PixelRow(state.scale, state.starts[0].y), 228);

  // The top right corner is the last pixel inside and must give the axis ends exactly: x 0 and y
  // 3.
  EXPECT_EQ(HandleEvent(state, ClickEvent(619, 18)), ExplorerAction::Redraw);
  EXPECT_EQ(state.starts.back().x, 0.0L);
  EXPECT_EQ(state.starts.back().y, 3.0L);
  EXPECT_EQ(*state.crosshair, (Crosshair{619, 18}));
  // Clicks on the frame, band or axes' margin add nothing.
  for (auto [x, y] : {std::pair{5, 200}, {300, 470}, {620, 100}, {300, 10}}) {
    // These lie left of, below, right of and above the plot area; column 620 is just one past the
    // last allowed one.
    EXPECT_EQ(HandleEvent(state, ClickEvent(x, y)), ExplorerAction::None);
  }
  EXPECT_EQ(state.starts.size(), 2u);

  // Two starts are there already, so 14 presses fill the list to 16 and the other 6 are refused
  // with the note.
  for (int i = 0; i < 20; ++i) {
    HandleEvent(state, KeyEvent(PictureKey::Enter));
  }
  EXPECT_EQ(state.starts.size(), 16u);
  EXPECT_EQ(state.note, BandNote::TooManyCurves);
  // Any key clears the note before its own rule runs, so Backspace removes both a start and the
  // message.
  HandleEvent(state, KeyEvent(PictureKey::Backspace));
  EXPECT_EQ(state.starts.size(), 15u);
  EXPECT_EQ(state.note, BandNote::None);
}

TEST(ExplorerStateTest, ZoomPanAndReturnAskForViews) {
  ExplorerState state = DefaultState();
  // A fresh state already shows the first view, so 0 asks for no computation.
  EXPECT_EQ(HandleEvent(state, CharacterEvent('0')), ExplorerAction::Redraw);
  EXPECT_EQ(HandleEvent(state, CharacterEvent('+')), ExplorerAction::Recompute);
  ASSERT_TRUE(state.view.has_value());
  // About the centre (x -4, y 1.5) when there is no crosshair.
  EXPECT_EQ(state.view->x_min, -6.0L);
  EXPECT_EQ(state.view->x_max, -2.0L);
  // Half of the height 3 about 1.5 is 0.75..2.25; the lower end is compared with a tolerance.
  EXPECT_NEAR(static_cast<double>(state.view->y_min), 0.75, 1e-2);

  const struct {
    PictureEvent key;
    long double x_shift, y_shift;  // in quarters of the view
  } pans[] = {
      {KeyEvent(PictureKey::Right, false, true), 1, 0},
      {KeyEvent(PictureKey::Up, false, true), 0, 1},
      {KeyEvent(PictureKey::PageDown), 0, -1},
      {KeyEvent(PictureKey::Home), -1, 0},
      {KeyEvent(PictureKey::End), 1, 0},
  };
  for (const auto& pan : pans) {
    // A fresh state for each pan keeps the shifts from adding up. A quarter of the view is 2 in x
    // and 0.75 in y, so Ctrl with Right gives x_min -6 and PageDown gives y_min -0.75.
    ExplorerState panned = DefaultState();
    EXPECT_EQ(HandleEvent(panned, pan.key), ExplorerAction::Recompute);
    ASSERT_TRUE(panned.view.has_value());
    EXPECT_EQ(panned.view->x_min, -8.0L + 2.0L * pan.x_shift);
    EXPECT_EQ(panned.view->y_min, 0.75L * pan.y_shift);
    // An arrow with Ctrl pans only; it must not bring up the crosshair as a plain arrow would.
    EXPECT_FALSE(panned.crosshair.has_value());
  }

  // About the crosshair: its point keeps its place.
  HandleEvent(state, KeyEvent(PictureKey::Left));
  HandleEvent(state, CharacterEvent('-'));
  // Unlike the 0 at the start of the test, a view is now set, so the first picture has to be
  // computed again.
  EXPECT_EQ(HandleEvent(state, CharacterEvent('0')), ExplorerAction::Recompute);
  EXPECT_FALSE(state.view.has_value());
}

// Covers the layers that need values, zooming, panning and adding a start. Each must leave its
// part of the state untouched and say why in the band, while joining curves still works.
TEST(ExplorerStateTest, UnknownValuesAllowOnlyKeysThatNeedNone) {
  ExplorerState state = DefaultState();
  state.values_known = false;
  for (const PictureEvent& key :
       {CharacterEvent('r'), CharacterEvent('i'), CharacterEvent('+'),
        KeyEvent(PictureKey::PageUp), ClickEvent(300, 200)}) {
    HandleEvent(state, key);
    EXPECT_EQ(state.note, BandNote::NoValues);
  }
  EXPECT_FALSE(state.layers.field);
  EXPECT_FALSE(state.layers.isoclines);
  EXPECT_FALSE(state.view.has_value());
  EXPECT_TRUE(state.starts.empty());
  HandleEvent(state, CharacterEvent('l'));
  EXPECT_TRUE(state.layers.lines);
}

TEST(ExplorerStateTest, ClosingAndResizing) {
  ExplorerState state = DefaultState();
  PictureEvent resize;
  resize.kind = PictureEvent::Kind::Resize;
  // A resize leaves the state alone but the picture has to be drawn again.
  EXPECT_EQ(HandleEvent(state, resize), ExplorerAction::Redraw);
  PictureEvent closed;
  closed.kind = PictureEvent::Kind::Closed;
  EXPECT_EQ(HandleEvent(state, closed), ExplorerAction::End);
}

// P chooses, [ ] { } step the chosen value (keeping the view), 0 brings
// back the first values and the first view.
TEST(ExplorerStateTest, ParameterKeysStepTheChosenValueInTheSameView) {
  ExplorerState state = DefaultState();
  // The second parameter starts at zero to reach the fixed steps. first_parameters is set by hand
  // here, since 0 restores from it.
  state.parameters = {{"k", real::StoreReal6(0.5L)}, {"a", real::Real6{}}};
  state.first_parameters = state.parameters;
  auto value = [&](std::size_t i) {
    return real::LoadReal6(state.parameters[i].value);
  };
  EXPECT_EQ(HandleEvent(state, CharacterEvent('P')), ExplorerAction::Redraw);
  EXPECT_EQ(state.note, BandNote::Parameter);
  EXPECT_EQ(state.selected_parameter, 0u);
  EXPECT_EQ(HandleEvent(state, CharacterEvent(']')), ExplorerAction::Recompute);
  // A tenth of 0.5 is 0.05. The expected values are rounded to Real6 as well, because the stored
  // value has only that precision.
  EXPECT_EQ(value(0), real::RoundToReal6(0.55L));
  ASSERT_TRUE(state.view.has_value());  // the first view, kept as a view
  const compute::ViewRange first = ViewOf(DefaultState().scale);
  EXPECT_EQ(state.view->x_min, first.x_min);
  EXPECT_EQ(state.view->y_max, first.y_max);
  HandleEvent(state, CharacterEvent('{'));
  // The fine step is a hundredth of the current value, 0.0055 from 0.55, not of the first value
  // 0.5.
  EXPECT_EQ(value(0), real::RoundToReal6(0.55L - 0.0055L));
  EXPECT_EQ(state.note, BandNote::Parameter);
  // The next P chooses a; from zero the steps are 0.1 and 0.01.
  HandleEvent(state, CharacterEvent('p'));
  EXPECT_EQ(state.selected_parameter, 1u);
  HandleEvent(state, CharacterEvent('['));
  EXPECT_EQ(value(1), real::RoundToReal6(-0.1L));
  HandleEvent(state, CharacterEvent('}'));
  // The value is no longer zero, so the fine step is a hundredth of 0.1: -0.1 goes up to -0.099.
  EXPECT_EQ(value(1), real::RoundToReal6(-0.1L + 0.001L));
  HandleEvent(state, CharacterEvent('P'));  // wraps to the first
  EXPECT_EQ(state.selected_parameter, 0u);
  // One key undoes the steps of both parameters and drops the view that the first step had fixed.
  EXPECT_EQ(HandleEvent(state, CharacterEvent('0')), ExplorerAction::Recompute);
  EXPECT_EQ(state.parameters, state.first_parameters);
  EXPECT_FALSE(state.view.has_value());
}

TEST(ExplorerStateTest, ParameterKeysWithoutParametersOnlySaySo) {
  ExplorerState state = DefaultState();
  for (char key : {'p', '[', ']', '{', '}'}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(HandleEvent(state, CharacterEvent(key)), ExplorerAction::Redraw);
    EXPECT_EQ(state.note, BandNote::NoParameters);
    EXPECT_FALSE(state.view.has_value());
  }
  // With no view set and both parameter lists empty, the state already equals the first picture,
  // so only a redraw is asked for.
  EXPECT_EQ(HandleEvent(state, CharacterEvent('0')), ExplorerAction::Redraw);
}

// The rows cover both signs, both step sizes, the fixed steps from zero and a large magnitude. Up
// from -2 gives -1.8, since the step is a tenth of the size but its direction is toward larger
// values. At 1e30 the step is 1e29, so the change stays in proportion.
TEST(SteppedValueTest, TenthOrHundredthOfTheSizeRoundedToReal6) {
  const struct {
    long double value;
    bool up;
    bool fine;
    long double expected;
  } rows[] = {
      {2.0L, true, false, 2.2L},     {2.0L, false, false, 1.8L},
      {-2.0L, true, false, -1.8L},   {2.0L, true, true, 2.02L},
      {0.0L, true, false, 0.1L},     {0.0L, false, true, -0.01L},
      {1e30L, true, false, 1.1e30L},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.value));
    EXPECT_EQ(SteppedValue(row.value, row.up, row.fine),
              real::RoundToReal6(row.expected));
  }
}

}  // namespace
}  // namespace ui
