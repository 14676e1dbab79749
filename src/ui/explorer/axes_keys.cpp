// The keys of the phase explorer's axes and of its 3-D view.
#include <cctype>

#include "ui/explorer/phase_explorer_state.h"

namespace ui {

namespace {

using bgi::PictureEvent;
using bgi::PictureKey;

// The coordinate after `now` in the cycle `first`, 0, 1, …, n-1 (`first`
// is compute::kTimeAxis or compute::kNoAxis), skipping those in `taken`.
int NextAxis(int now, int first, int n, int taken_a, int taken_b) {
  int next = now;
  for (int tries = 0; tries <= n; ++tries) {
    next = next == first ? 0 : next + 1 < n ? next + 1 : first;
    if (next != taken_a && next != taken_b) {
      return next;
    }
  }
  return now;
}

// A layer key where its layer is not drawn (`hidden`, outside the time
// picture, which shows no layer): the band says so and the layer stays as
// it is; nothing where the key does its own work.
std::optional<ExplorerAction> NotInThisPicture(
    PhaseExplorerState& state,
    bool hidden,
    PhaseExplorerState::PlaneNote note) {
  if (!hidden || state.time) {
    return std::nullopt;
  }
  state.plane_note = note;
  return ExplorerAction::Redraw;
}
// A new plane: its own fitted view, no crosshair.
ExplorerAction NewPlane(PhaseExplorerState& state) {
  state.common.view.reset();
  state.common.crosshair.reset();
  return ExplorerAction::Recompute;
}

ExplorerAction Turn(PhaseExplorerState& state,
                    double azimuth,
                    double elevation) {
  state.view3 = model::Turned(state.view3, azimuth, elevation);
  return ExplorerAction::Redraw;
}

std::optional<ExplorerAction> AxisKey(PhaseExplorerState& state, char key) {
  compute::PlotAxes& axes = state.axes;
  const int n = state.variables;
  switch (std::tolower(static_cast<unsigned char>(key))) {
    case 'x':
      axes.horizontal = NextAxis(axes.horizontal, compute::kTimeAxis, n,
                                 axes.vertical, axes.depth);
      return NewPlane(state);
    case 'y':
      axes.vertical = NextAxis(axes.vertical, compute::kTimeAxis, n,
                               axes.horizontal, axes.depth);
      return NewPlane(state);
    case 'z':
      axes.depth = NextAxis(axes.depth, compute::kNoAxis, n, axes.horizontal,
                            axes.vertical);
      state.common.crosshair.reset();  // the crosshair belongs to a plane
      return ExplorerAction::Redraw;
    case 'r':
    case 'n':
      return NotInThisPicture(
          state, !state.PlaneOfTwo(),
          PhaseExplorerState::PlaneNote::FieldAndNullclines);
    case 'e':
      return NotInThisPicture(state, !state.PlaneOfTwo() && !state.ThreeD(),
                              PhaseExplorerState::PlaneNote::Equilibria);
    case 's':
      return NotInThisPicture(state, !state.PlaneOfTwo(),
                              PhaseExplorerState::PlaneNote::Separatrices);
    default:
      return std::nullopt;
  }
}

// The keys and the mouse of the 3-D view; nothing for the others.
std::optional<ExplorerAction> View3Event(PhaseExplorerState& state,
                                         const PictureEvent& event) {
  switch (event.kind) {
    case PictureEvent::Kind::Click:
      state.drag_from = Crosshair{event.x, event.y};
      return ExplorerAction::None;
    case PictureEvent::Kind::Drag: {
      if (!state.drag_from) {
        state.drag_from = Crosshair{event.x, event.y};
        return ExplorerAction::None;
      }
      const Crosshair from = *state.drag_from;
      state.drag_from = Crosshair{event.x, event.y};
      return Turn(state, -(event.x - from.column) * kDragDegreesPerPixel,
                  (event.y - from.row) * kDragDegreesPerPixel);
    }
    case PictureEvent::Kind::Key:
      break;
    default:
      return std::nullopt;
  }
  switch (event.key) {
    case PictureKey::Left:
    case PictureKey::Right:
    case PictureKey::Up:
    case PictureKey::Down:
      if (event.ctrl) {
        return ExplorerAction::Redraw;  // no panning in the 3-D view
      }
      return Turn(state,
                  event.key == PictureKey::Right  ? kTurnStep
                  : event.key == PictureKey::Left ? -kTurnStep
                                                  : 0.0,
                  event.key == PictureKey::Up     ? kTurnStep
                  : event.key == PictureKey::Down ? -kTurnStep
                                                  : 0.0);
    case PictureKey::PageUp:
    case PictureKey::PageDown:
    case PictureKey::Home:
    case PictureKey::End:
    case PictureKey::Enter:
      return ExplorerAction::Redraw;
    case PictureKey::Character:
      break;
    default:
      return std::nullopt;
  }
  switch (event.character) {
    case '+':
      state.view3.zoom *= kView3Zoom;
      return ExplorerAction::Redraw;
    case '-':
      state.view3.zoom /= kView3Zoom;
      return ExplorerAction::Redraw;
    case '0':
      state.view3 = model::View3{};
      return std::nullopt;  // the first values too, as everywhere
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ExplorerAction> HandleAxesEvent(PhaseExplorerState& state,
                                              const PictureEvent& event) {
  if (event.kind == PictureEvent::Kind::Key) {
    state.plane_note = PhaseExplorerState::PlaneNote::None;
  }
  if (event.kind == PictureEvent::Kind::Key &&
      event.key == PictureKey::Character && state.common.values_known) {
    if (std::optional<ExplorerAction> action =
            AxisKey(state, event.character)) {
      state.common.note = BandNote::None;
      return action;
    }
  }
  if (state.ThreeD()) {
    if (std::optional<ExplorerAction> action = View3Event(state, event)) {
      state.common.note = BandNote::None;
      return action;
    }
    if (event.kind == PictureEvent::Kind::Key &&
        (event.key == PictureKey::Character || event.key == PictureKey::F1 ||
         event.key == PictureKey::Escape ||
         event.key == PictureKey::Backspace)) {
      return std::nullopt;
    }
    return ExplorerAction::None;
  }
  if (event.kind == PictureEvent::Kind::Drag) {
    return ExplorerAction::None;  // a drag turns only the 3-D view
  }
  return std::nullopt;
}

}  // namespace ui
