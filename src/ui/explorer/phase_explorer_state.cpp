#include "ui/explorer/phase_explorer_state.h"

#include <cctype>

namespace ui {

namespace {

using bgi::PictureEvent;
using bgi::PictureKey;

ExplorerAction Switch(bool& flag, ExplorerAction action) {
  flag = !flag;
  return action;
}

// O: the other picture of a section, or how to give one; the time picture
// and the 3-D view have no section picture.
ExplorerAction SwitchSection(PhaseExplorerState& state) {
  if (state.time || state.ThreeD()) {
    return ExplorerAction::Redraw;
  }
  if (!state.has_section) {
    state.dynamics = DynamicsNote::NoSection;
    return ExplorerAction::Redraw;
  }
  state.section = !state.section;
  state.dynamics = state.section ? DynamicsNote::Section : DynamicsNote::Orbits;
  return ExplorerAction::Redraw;
}

// A key only a system has, or nothing when it is one of the common keys.
std::optional<ExplorerAction> PhaseKey(PhaseExplorerState& state, char key) {
  switch (std::tolower(static_cast<unsigned char>(key))) {
    case 'n':
      return Switch(state.nullclines, ExplorerAction::Recompute);
    case 'e':
      return Switch(state.equilibria, ExplorerAction::Recompute);
    case 's':
      return Switch(state.separatrices, ExplorerAction::Recompute);
    case 't':
      return Switch(state.time, ExplorerAction::Redraw);
    case 'c':
      state.request = PhaseRequest::Cycle;
      return ExplorerAction::Redraw;
    case 'g':
      state.request = PhaseRequest::Lyapunov;
      return ExplorerAction::Redraw;
    case 'o':
      return SwitchSection(state);
    case 'i':
      return ExplorerAction::Redraw;  // isoclines belong to one equation
    default:
      return std::nullopt;
  }
}

bool IsHelp(const PictureEvent& event) {
  return event.key == PictureKey::F1 ||
         (event.key == PictureKey::Character &&
          std::tolower(static_cast<unsigned char>(event.character)) == 'h');
}

// Whether the time picture lets the common rules have `event`.
bool ActsInTimePicture(const PictureEvent& event) {
  if (event.kind != PictureEvent::Kind::Key) {
    return event.kind != PictureEvent::Kind::Click;
  }
  if (event.key == PictureKey::Escape || event.key == PictureKey::F1) {
    return true;
  }
  if (event.key != PictureKey::Character) {
    return false;
  }
  const int c = std::tolower(static_cast<unsigned char>(event.character));
  // The parameter keys change x(t) and y(t) as much as the plane.
  return c == 'l' || c == 'h' || c == '0' || c == 'p' || c == '[' || c == ']' ||
         c == '{' || c == '}';
}

}  // namespace

ExplorerAction HandlePhaseEvent(PhaseExplorerState& state,
                                const PictureEvent& event) {
  if (event.kind == PictureEvent::Kind::Key) {
    state.dynamics = DynamicsNote::None;
    // H on the help's second page (the axes) shows its third (C and G).
    if (state.common.note == BandNote::HelpIsoclines && IsHelp(event)) {
      state.common.note = BandNote::None;
      state.dynamics = DynamicsNote::Help;
      return ExplorerAction::Redraw;
    }
  }
  if (std::optional<ExplorerAction> action = HandleAxesEvent(state, event)) {
    return *action;
  }
  if (event.kind == PictureEvent::Kind::Key &&
      event.key == PictureKey::Character) {
    if (std::optional<ExplorerAction> action =
            PhaseKey(state, event.character)) {
      state.common.note = BandNote::None;
      if (!state.common.values_known) {
        state.request = PhaseRequest::None;
        return ExplorerAction::Redraw;
      }
      return *action;
    }
  }
  if (state.time && !ActsInTimePicture(event)) {
    state.common.note = BandNote::None;
    return ExplorerAction::Redraw;
  }
  return HandleEvent(state.common, event);
}

}  // namespace ui
