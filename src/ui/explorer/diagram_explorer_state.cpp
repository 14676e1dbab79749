#include "ui/explorer/diagram_explorer_state.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "formula/parameters.h"
#include "model/screen_map.h"
#include "real/real6.h"

namespace ui {

namespace {

using bgi::PictureEvent;
using bgi::PictureKey;

ExplorerAction Help(DiagramExplorerState& state) {
  state.common.note = BandNote::Help;
  return ExplorerAction::Redraw;
}

// The keys the common rules have: the crosshair, zoom, pan, 0 and Esc.
bool IsCommonKey(const PictureEvent& event) {
  if (event.key != PictureKey::Character) {
    return event.key != PictureKey::Enter && event.key != PictureKey::Backspace;
  }
  return event.character == '+' || event.character == '-' ||
         event.character == '0';
}

ExplorerAction Key(DiagramExplorerState& state, const PictureEvent& event) {
  state.phase_too_long = false;
  const bool help =
      event.key == PictureKey::F1 ||
      (event.key == PictureKey::Character &&
       std::tolower(static_cast<unsigned char>(event.character)) == 'h');
  if (help) {
    return Help(state);
  }
  if (IsCommonKey(event)) {
    return HandleEvent(state.common, event);
  }
  state.common.note = BandNote::None;
  if (event.key == PictureKey::Enter && state.common.crosshair) {
    state.phase_requested = true;
  }
  return ExplorerAction::Redraw;  // any key ends a note
}

double ValueOf(const std::vector<double>& values, int variable) {
  const auto index = static_cast<std::size_t>(variable);
  return index < values.size() ? values[index]
                               : std::numeric_limits<double>::quiet_NaN();
}

// Finds the nearest of the candidates offered, in pixels on the screen.
class Nearest {
 public:
  Nearest(const model::AxisScale& scale, const Crosshair& crosshair)
      : map_(scale), crosshair_(crosshair) {}

  // The distance of (value, y) from the crosshair in pixels in each
  // direction; nothing when either is not finite.
  std::optional<std::pair<long double, long double>> Offsets(double value,
                                                             double y) const {
    const long double dx = map_.FractionalColumn(value) - crosshair_.column;
    const long double dy = map_.FractionalRow(y) - crosshair_.row;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
      return std::nullopt;
    }
    return std::pair{dx, dy};
  }

  void Offer(DiagramPoint point) {
    const auto offsets = Offsets(point.value, point.y);
    if (!offsets) {
      return;
    }
    const long double d = std::hypot(offsets->first, offsets->second);
    if (!best_ || d < distance_) {
      best_ = std::move(point);
      distance_ = d;
    }
  }

  std::optional<DiagramPoint> Take() { return std::move(best_); }

 private:
  model::ScreenMap map_;
  Crosshair crosshair_;
  std::optional<DiagramPoint> best_;
  long double distance_ = 0.0L;
};

DiagramPoint SpecialAt(const compute::Diagram& diagram,
                       int variable,
                       std::size_t k) {
  const compute::SpecialPoint& special = diagram.special_points[k];
  return {
      DiagramPoint::Kind::Special,      static_cast<int>(k), 0, special.value,
      ValueOf(special.state, variable), special.state};
}

// The special point whose mark the crosshair is on (the nearest of them).
std::optional<DiagramPoint> SpecialUnderCrosshair(
    const compute::Diagram& diagram,
    int variable,
    const model::AxisScale& scale,
    const Crosshair& crosshair) {
  Nearest nearest(scale, crosshair);
  for (std::size_t k = 0; k < diagram.special_points.size(); ++k) {
    DiagramPoint point = SpecialAt(diagram, variable, k);
    const auto offsets = nearest.Offsets(point.value, point.y);
    if (offsets && std::fabs(offsets->first) <= kSpecialPickRadius &&
        std::fabs(offsets->second) <= kSpecialPickRadius) {
      nearest.Offer(std::move(point));
    }
  }
  return nearest.Take();
}

}  // namespace

ExplorerAction HandleDiagramEvent(DiagramExplorerState& state,
                                  const PictureEvent& event) {
  switch (event.kind) {
    case PictureEvent::Kind::Key:
      return Key(state, event);
    case PictureEvent::Kind::Click:
      // A click only moves the crosshair: the diagram has no starts.
      if (!InPlotArea(event.x, event.y)) {
        return ExplorerAction::None;
      }
      state.common.note = BandNote::None;
      state.phase_too_long = false;
      state.common.crosshair = Crosshair{event.x, event.y};
      return ExplorerAction::Redraw;
    case PictureEvent::Kind::Drag:
    case PictureEvent::Kind::Resize:
    case PictureEvent::Kind::Closed:
      return HandleEvent(state.common, event);
  }
  return ExplorerAction::None;
}

std::optional<DiagramPoint> NearestDiagramPoint(const compute::Diagram& diagram,
                                                int variable,
                                                const model::AxisScale& scale,
                                                const Crosshair& crosshair) {
  if (auto special =
          SpecialUnderCrosshair(diagram, variable, scale, crosshair)) {
    return special;
  }
  Nearest nearest(scale, crosshair);
  for (std::size_t b = 0; b < diagram.branches.size(); ++b) {
    const compute::Branch& branch = diagram.branches[b];
    for (std::size_t k = 0; k < branch.points.size(); ++k) {
      const compute::BranchPoint& at = branch.points[k];
      const auto offer = [&](DiagramPoint::Kind kind, double y) {
        nearest.Offer({kind, static_cast<int>(b), static_cast<int>(k), at.value,
                       y, at.state});
      };
      if (branch.kind == compute::BranchKind::Equilibria) {
        offer(DiagramPoint::Kind::Equilibrium, ValueOf(at.state, variable));
      } else {
        offer(DiagramPoint::Kind::CycleLeast, ValueOf(at.min, variable));
        offer(DiagramPoint::Kind::CycleGreatest, ValueOf(at.max, variable));
      }
    }
  }
  for (std::size_t k = 0; k < diagram.special_points.size(); ++k) {
    nearest.Offer(SpecialAt(diagram, variable, k));
  }
  return nearest.Take();
}

model::OdeProblem ProblemAtPoint(const model::OdeProblem& problem,
                                 const compute::Diagram& diagram,
                                 const DiagramPoint& point) {
  model::OdeProblem at = problem;
  const model::Parameter value{diagram.parameter,
                               real::StoreReal6(point.value)};
  if (auto index = formula::FindParameter(at.parameters, diagram.parameter)) {
    at.parameters[static_cast<std::size_t>(*index)] = value;
  } else {
    at.parameters.push_back(value);
  }
  if (point.state.size() == at.start.size()) {
    at.start = point.state;
  }
  return at;
}

}  // namespace ui
