#include "ui/explorer/diagram_texts.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "draw/diagram_picture.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "ui/explorer/explorer_texts.h"

namespace ui {

namespace {

using messages::MessageId;

std::string PeriodText(double period) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", period);
  return text;
}

std::string_view VariableName(const compute::Diagram& diagram, int variable) {
  const auto index = static_cast<std::size_t>(variable);
  return index < diagram.variables.size()
             ? std::string_view(diagram.variables[index])
             : std::string_view();
}

std::string ValuesLine(const compute::Diagram& diagram,
                       int variable,
                       long double value,
                       long double y) {
  return messages::Cp437Format(MessageId::DiagramPoint,
                               {{"parameter", diagram.parameter},
                                {"value", ValueText(value)},
                                {"variable", VariableName(diagram, variable)},
                                {"y", ValueText(y)}});
}

std::string SpecialLine(const compute::SpecialPoint& special) {
  const std::string_view label = draw::SpecialPointLabel(special.kind);
  switch (special.kind) {
    case compute::SpecialKind::Fold:
      return messages::Cp437Format(MessageId::DiagramFold, {{"label", label}});
    case compute::SpecialKind::Hopf:
      return messages::Cp437Format(
          MessageId::DiagramHopf,
          {{"label", label},
           {"period", PeriodText(2.0 * std::numbers::pi / special.frequency)}});
    case compute::SpecialKind::Branch:
      return messages::Cp437Format(MessageId::DiagramBranchPoint,
                                   {{"label", label}});
  }
  return {};
}

// What the point is: its kind and stability.
std::string KindLine(const compute::Diagram& diagram,
                     int variable,
                     const DiagramPoint& point) {
  if (point.kind == DiagramPoint::Kind::Special) {
    return SpecialLine(
        diagram.special_points[static_cast<std::size_t>(point.branch)]);
  }
  const compute::BranchPoint& at =
      diagram.branches[static_cast<std::size_t>(point.branch)]
          .points[static_cast<std::size_t>(point.point)];
  if (point.kind == DiagramPoint::Kind::Equilibrium) {
    return at.stable
               ? messages::Cp437Text(MessageId::DiagramEquilibriumStable)
               : messages::Cp437Format(MessageId::DiagramEquilibriumUnstable,
                                       {{"dimension", at.unstable_dimension}});
  }
  return messages::Cp437Format(
      point.kind == DiagramPoint::Kind::CycleGreatest
          ? MessageId::DiagramCycleGreatest
          : MessageId::DiagramCycleLeast,
      {{"period", PeriodText(at.period)},
       {"stability", messages::Text(at.stable ? MessageId::CycleStable
                                              : MessageId::CycleUnstable)},
       {"variable", VariableName(diagram, variable)}});
}

std::vector<std::string> CrosshairLines(const DiagramExplorerState& state,
                                        const compute::Diagram& diagram,
                                        int variable) {
  const Crosshair& crosshair = *state.common.crosshair;
  if (std::optional<DiagramPoint> point = NearestDiagramPoint(
          diagram, variable, state.common.scale, crosshair)) {
    return {ValuesLine(diagram, variable, point->value, point->y),
            KindLine(diagram, variable, *point)};
  }
  const model::ScreenMap map(state.common.scale);
  return {ValuesLine(diagram, variable, map.X(crosshair.column),
                     map.Y(crosshair.row))};
}

}  // namespace

std::vector<std::string> DiagramBandLines(const DiagramExplorerState& state,
                                          const compute::Diagram& diagram,
                                          int variable) {
  std::vector<std::string> lines;
  if (state.phase_too_long) {
    lines = {messages::Cp437Text(MessageId::PhaseTooLong)};
  } else if (state.common.note == BandNote::Help) {
    lines = messages::Cp437Lines(MessageId::DiagramHelp);
  } else if (state.common.note != BandNote::None) {
    lines = BandLines(state.common);
  } else if (state.common.crosshair) {
    lines = CrosshairLines(state, diagram, variable);
  }
  for (std::string& line : lines) {
    if (line.size() > kMaxBandLine) {
      line.resize(kMaxBandLine);
    }
  }
  return lines;
}

}  // namespace ui
