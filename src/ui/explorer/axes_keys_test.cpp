#include <gtest/gtest.h>

#include <string>

#include "compute/solve_system.h"
#include "ui/explorer/phase_explorer_state.h"

namespace ui {
namespace {

using bgi::CharacterEvent;
using bgi::ClickEvent;
using bgi::DragEvent;
using bgi::KeyEvent;
using bgi::PictureKey;
using compute::kNoAxis;
using compute::kTimeAxis;

// The state of a picture of Lorenz's three variables in the plane x, y.
PhaseExplorerState Lorenz() {
  PhaseExplorerState state;
  state.variables = 3;
  return state;
}

TEST(AxesKeysTest, XYAndZCycleThroughTheCoordinatesTheOthersLeave) {
  const struct {
    const char* keys;
    compute::PlotAxes axes;
  } rows[] = {
      {"", {0, 1, kNoAxis}},
      {"x", {2, 1, kNoAxis}},  // y is taken
      {"xx", {kTimeAxis, 1, kNoAxis}},
      {"xxx", {0, 1, kNoAxis}},
      {"y", {0, 2, kNoAxis}},
      {"yy", {0, kTimeAxis, kNoAxis}},
      {"Y", {0, 2, kNoAxis}},
      {"z", {0, 1, 2}},  // the only one left
      {"zz", {0, 1, kNoAxis}},
      {"xz", {2, 1, 0}},
      {"xxz", {kTimeAxis, 1, 0}},
      {"xxzz", {kTimeAxis, 1, 2}},
      {"xxzzz", {kTimeAxis, 1, kNoAxis}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    PhaseExplorerState state = Lorenz();
    for (const char* key = row.keys; *key != 0; ++key) {
      HandlePhaseEvent(state, CharacterEvent(*key));
    }
    EXPECT_EQ(state.axes, row.axes);
  }
}

TEST(AxesKeysTest, ANewPlaneIsComputedTheDepthOnlyDrawn) {
  PhaseExplorerState state = Lorenz();
  HandlePhaseEvent(state, KeyEvent(PictureKey::Left));  // the crosshair
  state.common.view = compute::ViewRange{0, 1, 0, 1};
  EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent('x')),
            ExplorerAction::Recompute);
  EXPECT_FALSE(state.common.view);  // the new plane's own fitted view
  EXPECT_FALSE(state.common.crosshair);
  EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent('z')),
            ExplorerAction::Redraw);
  EXPECT_TRUE(state.ThreeD());
  // A system of two has no variable left for the depth.
  PhaseExplorerState plane;
  HandlePhaseEvent(plane, CharacterEvent('z'));
  EXPECT_FALSE(plane.axes.ThreeD());
}

TEST(AxesKeysTest, InTheThreeDViewArrowsTurnAndPlusZooms) {
  PhaseExplorerState state = Lorenz();
  HandlePhaseEvent(state, CharacterEvent('z'));
  const model::View3 first = state.view3;
  EXPECT_EQ(HandlePhaseEvent(state, KeyEvent(PictureKey::Right)),
            ExplorerAction::Redraw);
  EXPECT_EQ(state.view3.azimuth, first.azimuth + 15.0);
  HandlePhaseEvent(state, KeyEvent(PictureKey::Up));
  HandlePhaseEvent(state, KeyEvent(PictureKey::Up));
  EXPECT_EQ(state.view3.elevation, first.elevation + 30.0);
  HandlePhaseEvent(state, KeyEvent(PictureKey::Left));
  HandlePhaseEvent(state, KeyEvent(PictureKey::Left));
  EXPECT_EQ(state.view3.azimuth, first.azimuth - 15.0);
  for (int k = 0; k < 10; ++k) {
    HandlePhaseEvent(state, KeyEvent(PictureKey::Up));
  }
  EXPECT_EQ(state.view3.elevation, 90.0);
  // No crosshair, no pan, no new start: the arrows turned the box.
  EXPECT_FALSE(state.common.crosshair);
  HandlePhaseEvent(state, KeyEvent(PictureKey::Up, false, true));
  HandlePhaseEvent(state, KeyEvent(PictureKey::PageUp));
  HandlePhaseEvent(state, KeyEvent(PictureKey::Enter));
  EXPECT_FALSE(state.common.view);
  EXPECT_TRUE(state.common.starts.empty());
  EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent('+')),
            ExplorerAction::Redraw);
  EXPECT_NEAR(state.view3.zoom, kView3Zoom, 1e-15);
  EXPECT_FALSE(state.common.view);  // the zoom of the box, not of a view
  HandlePhaseEvent(state, CharacterEvent('-'));
  HandlePhaseEvent(state, CharacterEvent('-'));
  EXPECT_NEAR(state.view3.zoom, 1.0 / kView3Zoom, 1e-15);
  HandlePhaseEvent(state, CharacterEvent('0'));
  EXPECT_EQ(state.view3, model::View3{});
}

TEST(AxesKeysTest, ADragTurnsAsTheMouseMoves) {
  PhaseExplorerState state = Lorenz();
  HandlePhaseEvent(state, CharacterEvent('z'));
  EXPECT_EQ(HandlePhaseEvent(state, ClickEvent(300, 200)),
            ExplorerAction::None);
  EXPECT_TRUE(state.common.starts.empty());  // a click starts no trajectory
  EXPECT_EQ(HandlePhaseEvent(state, DragEvent(320, 190)),
            ExplorerAction::Redraw);
  // 20 pixels right turn the front right (azimuth down), 10 up lower the
  // eye.
  EXPECT_EQ(state.view3.azimuth, model::kDefaultAzimuth - 10.0);
  EXPECT_EQ(state.view3.elevation, model::kDefaultElevation - 5.0);
  HandlePhaseEvent(state, DragEvent(330, 190));
  EXPECT_EQ(state.view3.azimuth, model::kDefaultAzimuth - 15.0);
  // In the plane a drag does nothing.
  PhaseExplorerState plane = Lorenz();
  EXPECT_EQ(HandlePhaseEvent(plane, DragEvent(320, 190)), ExplorerAction::None);
  EXPECT_EQ(plane.view3, model::View3{});
}

using Note = PhaseExplorerState::PlaneNote;

TEST(AxesKeysTest, FieldAndNullclinesOnlyInThePlaneOfTwo) {
  for (const char key : {'r', 'N'}) {
    SCOPED_TRACE(key);
    PhaseExplorerState state = Lorenz();
    EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent(key)),
              ExplorerAction::Redraw);
    EXPECT_EQ(state.plane_note, Note::FieldAndNullclines);
    EXPECT_FALSE(state.common.layers.field);
    EXPECT_FALSE(state.nullclines);
    HandlePhaseEvent(state, CharacterEvent('l'));
    EXPECT_EQ(state.plane_note, Note::None);  // the next key ends the note
    // A system of two in its plane switches them; in another plane not.
    PhaseExplorerState two;
    HandlePhaseEvent(two, CharacterEvent(key));
    EXPECT_EQ(two.plane_note, Note::None);
    EXPECT_TRUE(two.common.layers.field || two.nullclines);
    PhaseExplorerState swapped;
    HandlePhaseEvent(swapped, CharacterEvent('x'));  // t, y
    HandlePhaseEvent(swapped, CharacterEvent(key));
    EXPECT_EQ(swapped.plane_note, Note::FieldAndNullclines);
  }
}

// E and S say so where their layer is not drawn: S outside the plane of
// two, E outside it and the 3-D view (where the equilibria are drawn).
TEST(AxesKeysTest, EquilibriaAndSeparatricesSayWhereTheyAreDrawn) {
  struct Row {
    char key;
    bool three_d;
    Note note;
  };
  const Row rows[] = {
      {'e', false, Note::Equilibria},
      {'s', false, Note::Separatrices},
      {'s', true, Note::Separatrices},
      {'e', true, Note::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(1, row.key) + (row.three_d ? " 3-D" : ""));
    PhaseExplorerState state = Lorenz();
    if (row.three_d) {
      HandlePhaseEvent(state, CharacterEvent('z'));
    }
    const bool equilibria = state.equilibria;
    HandlePhaseEvent(state, CharacterEvent(row.key));
    EXPECT_EQ(state.plane_note, row.note);
    EXPECT_EQ(state.equilibria != equilibria,
              row.key == 'e' && row.note == Note::None);
  }
  // In the plane of a system of two both keys do their work.
  PhaseExplorerState two;
  HandlePhaseEvent(two, CharacterEvent('e'));
  HandlePhaseEvent(two, CharacterEvent('s'));
  EXPECT_EQ(two.plane_note, Note::None);
  EXPECT_TRUE(two.separatrices);
}

TEST(AxesKeysTest, TheOtherKeysStillWorkInTheThreeDView) {
  PhaseExplorerState state = Lorenz();
  HandlePhaseEvent(state, CharacterEvent('z'));
  HandlePhaseEvent(state, CharacterEvent('l'));
  EXPECT_TRUE(state.common.layers.lines);
  EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent('e')),
            ExplorerAction::Recompute);
  EXPECT_TRUE(state.equilibria);
  HandlePhaseEvent(state, CharacterEvent('h'));
  EXPECT_EQ(state.common.note, BandNote::Help);
  EXPECT_EQ(HandlePhaseEvent(state, CharacterEvent('t')),
            ExplorerAction::Redraw);
  EXPECT_TRUE(state.time);
  EXPECT_FALSE(state.ThreeD());  // the time picture shows every variable
  EXPECT_EQ(HandlePhaseEvent(state, KeyEvent(PictureKey::Escape)),
            ExplorerAction::End);
}

}  // namespace
}  // namespace ui
