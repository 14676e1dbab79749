#include "ui/explorer/explorer_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "real/real6.h"
#include "real/recovery_point.h"
#include "ui/explorer/plot_view.h"

namespace ui {

namespace {

using bgi::PictureEvent;
using bgi::PictureKey;

constexpr Crosshair kCentre{(model::kPlotLeft + model::kPlotRight) / 2,
                            (kCrosshairTop + kCrosshairBottom) / 2};

ExplorerAction Toggle(bool& flag) {
  flag = !flag;
  return ExplorerAction::Redraw;
}

ExplorerAction Note(ExplorerState& state, BandNote note) {
  state.note = note;
  return ExplorerAction::Redraw;
}

ExplorerAction MoveCrosshair(ExplorerState& state,
                             int right,
                             int down,
                             bool big) {
  // The first arrow only shows the crosshair at the centre, whatever its direction or Shift;
  // moving starts with the next one.
  if (!state.crosshair) {
    state.crosshair = kCentre;
    return ExplorerAction::Redraw;
  }
  const int step = big ? kCrosshairBigStep : kCrosshairStep;
  Crosshair& c = *state.crosshair;
  c.column =
      std::clamp(c.column + right * step, model::kPlotLeft, model::kPlotRight);
  c.row = std::clamp(c.row + down * step, kCrosshairTop, kCrosshairBottom);
  return ExplorerAction::Redraw;
}

// Adds the crosshair's point as a start in plane values, not pixels, so it keeps its meaning when
// the view changes. Without known values, without a crosshair or with the list full, nothing is
// added.
ExplorerAction AddStart(ExplorerState& state) {
  if (!state.values_known) {
    return Note(state, BandNote::NoValues);
  }
  if (!state.crosshair) {
    return ExplorerAction::Redraw;
  }
  if (state.starts.size() >=
      static_cast<std::size_t>(compute::kMaxAddedCurves)) {
    return Note(state, BandNote::TooManyCurves);
  }
  const model::ScreenMap map(state.scale);
  state.starts.push_back(
      {map.X(state.crosshair->column), map.Y(state.crosshair->row)});
  return ExplorerAction::Redraw;
}

// A factor below 1 narrows the view: 0.5 on x -8..0 about the centre -4 asks for -6..-2. It starts
// from the axes shown now, so state.scale has to be current.
ExplorerAction Zoom(ExplorerState& state, long double factor) {
  if (!state.values_known) {
    return Note(state, BandNote::NoValues);
  }
  const Crosshair at = state.crosshair.value_or(kCentre);
  const model::ScreenMap map(state.scale);
  state.view =
      ZoomView(ViewOf(state.scale), map.X(at.column), map.Y(at.row), factor);
  return ExplorerAction::Recompute;
}

ExplorerAction Pan(ExplorerState& state, int right, int up) {
  if (!state.values_known) {
    return Note(state, BandNote::NoValues);
  }
  state.view = PanView(ViewOf(state.scale), right, up);
  return ExplorerAction::Recompute;
}

// An arrow: with Ctrl it pans, otherwise it moves the crosshair.
ExplorerAction Arrow(ExplorerState& state,
                     const PictureEvent& event,
                     int right,
                     int down) {
  if (event.ctrl) {
    // Crosshair rows grow downward but the view pans upward for positive values, so the sign is
    // turned: Up arrives as down = -1 and pans by +1.
    return Pan(state, right, -down);
  }
  return MoveCrosshair(state, right, down, event.shift);
}

ExplorerAction SelectParameter(ExplorerState& state) {
  if (state.parameters.empty()) {
    return Note(state, BandNote::NoParameters);
  }
  // The first P shows the first parameter, each further one the next.
  if (state.parameter_selected) {
    // Wraps after the last parameter: with two of them, index 1 goes back to 0.
    state.selected_parameter =
        (state.selected_parameter + 1) % state.parameters.size();
  }
  state.parameter_selected = true;
  return Note(state, BandNote::Parameter);
}

// [ ] { }: steps the selected parameter; the view stays where it is (the
// first view becomes a view of its own) and every curve is computed anew.
ExplorerAction StepParameter(ExplorerState& state, bool up, bool fine) {
  if (state.parameters.empty() || !state.values_known) {
    return Note(state, BandNote::NoParameters);
  }
  state.parameter_selected = true;
  model::Parameter& parameter = state.parameters[state.selected_parameter];
  parameter.Set(real::StoreReal6(
      SteppedValue(real::LoadReal6(parameter.value), up, fine)));
  if (!state.view) {
    state.view = ViewOf(state.scale);
  }
  state.note = BandNote::Parameter;
  return ExplorerAction::Recompute;
}

ExplorerAction Character(ExplorerState& state, char c) {
  // The cast matters because std::tolower is undefined for a negative char other than EOF.
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'r':
      if (!state.values_known) {
        return Note(state, BandNote::NoValues);
      }
      return Toggle(state.layers.field);
    case 'i':
      if (!state.values_known) {
        return Note(state, BandNote::NoValues);
      }
      return Toggle(state.layers.isoclines);
    // Joining curves needs no axis values, so this layer has no values_known check.
    case 'l':
      return Toggle(state.layers.lines);
    case 'h':
      return Note(state, BandNote::Help);
    case '+':
      return Zoom(state, 0.5L);
    case '-':
      return Zoom(state, 2.0L);
    case '0':
      // With the first view and first values already in place there is nothing to compute, so a
      // redraw is enough. Otherwise both are reset together; added starts, layers and the chosen
      // parameter stay as they are.
      if (!state.view && state.parameters == state.first_parameters) {
        return ExplorerAction::Redraw;
      }
      state.view.reset();
      state.parameters = state.first_parameters;
      return ExplorerAction::Recompute;
    case 'p':
      return SelectParameter(state);
    case '[':
      return StepParameter(state, false, false);
    case ']':
      return StepParameter(state, true, false);
    case '{':
      return StepParameter(state, false, true);
    case '}':
      return StepParameter(state, true, true);
    default:
      return ExplorerAction::Redraw;  // a key ends the help all the same
  }
}

bool IsHelpKey(const PictureEvent& event) {
  return event.key == PictureKey::F1 ||
         (event.key == PictureKey::Character &&
          std::tolower(static_cast<unsigned char>(event.character)) == 'h');
}

ExplorerAction Key(ExplorerState& state, const PictureEvent& event) {
  switch (event.key) {
    case PictureKey::Escape:
      return ExplorerAction::End;
    case PictureKey::Character:
      return Character(state, event.character);
    case PictureKey::F1:
      return Note(state, BandNote::Help);
    case PictureKey::Up:
      return Arrow(state, event, 0, -1);
    case PictureKey::Down:
      return Arrow(state, event, 0, 1);
    case PictureKey::Left:
      return Arrow(state, event, -1, 0);
    case PictureKey::Right:
      return Arrow(state, event, 1, 0);
    case PictureKey::PageUp:
      return Pan(state, 0, 1);
    case PictureKey::PageDown:
      return Pan(state, 0, -1);
    case PictureKey::Home:
      return Pan(state, -1, 0);
    case PictureKey::End:
      return Pan(state, 1, 0);
    case PictureKey::Enter:
      return AddStart(state);
    case PictureKey::Backspace:
      // pop_back on an empty vector is undefined, so Backspace with no starts just redraws.
      if (!state.starts.empty()) {
        state.starts.pop_back();
      }
      return ExplorerAction::Redraw;
    case PictureKey::None:
      return ExplorerAction::Redraw;
  }
  return ExplorerAction::Redraw;
}

}  // namespace

// Both edges count as inside, the same limits MoveCrosshair clamps to, so a click can reach every
// pixel the arrows can.
bool InPlotArea(int column, int row) {
  return column >= model::kPlotLeft && column <= model::kPlotRight &&
         row >= kCrosshairTop && row <= kCrosshairBottom;
}

// The step follows the magnitude, so up is always toward larger values: 2 becomes 2.2 and -2
// becomes -1.8. Up and down are not exact inverses, since the second step is sized from the new
// value: 2 to 2.2, then down by 0.22 to 1.98. Zero has no size to take a tenth of, so it gets a
// fixed step.
long double SteppedValue(long double value, bool up, bool fine) {
  const long double size = std::fabs(value);
  long double step = size * (fine ? kParameterFineStep : kParameterStep);
  if (size == 0.0L) {
    step = fine ? kParameterFineStep : kParameterStep;
  }
  long double stepped = up ? value + step : value - step;
  real::RunWithRecoveryPoint([&] { stepped = real::RoundToReal6(stepped); });
  // A step that overflows to infinity leaves the value as it was.
  return std::isfinite(stepped) ? stepped : value;
}

ExplorerAction HandleEvent(ExplorerState& state, const PictureEvent& event) {
  switch (event.kind) {
    case PictureEvent::Kind::Closed:
      return ExplorerAction::End;
    case PictureEvent::Kind::Resize:
      return ExplorerAction::Redraw;
    case PictureEvent::Kind::Drag:
      return ExplorerAction::None;
    case PictureEvent::Kind::Click:
      if (!InPlotArea(event.x, event.y)) {
        return ExplorerAction::None;
      }
      state.note = BandNote::None;
      state.crosshair = Crosshair{event.x, event.y};
      return AddStart(state);
    case PictureEvent::Kind::Key: {
      const bool help_shown = state.note == BandNote::Help;
      state.note = BandNote::None;
      if (help_shown && IsHelpKey(event)) {
        return Note(state, BandNote::HelpIsoclines);
      }
      return Key(state, event);
    }
  }
  return ExplorerAction::None;
}

}  // namespace ui
