#include "ui/explorer/diagram_texts.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <utility>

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
                       long double y,
                       messages::Language language) {
  return messages::Cp437Format(MessageId::DiagramPoint, language,
                               {{"parameter", diagram.parameter},
                                {"value", ValueText(value)},
                                {"variable", VariableName(diagram, variable)},
                                {"y", ValueText(y)}});
}

std::string SpecialLine(const compute::SpecialPoint& special,
                        messages::Language language) {
  const std::string_view label = draw::SpecialPointLabel(special.kind);
  switch (special.kind) {
    case compute::SpecialKind::Fold:
      return messages::Cp437Format(MessageId::DiagramFold, language,
                                   {{"label", label}});
    case compute::SpecialKind::Hopf:
      return messages::Cp437Format(
          MessageId::DiagramHopf, language,
          {{"label", label},
           {"period", PeriodText(2.0 * std::numbers::pi / special.frequency)}});
    case compute::SpecialKind::Branch:
      return messages::Cp437Format(MessageId::DiagramBranchPoint, language,
                                   {{"label", label}});
  }
  return {};
}

// What the point is: its kind and stability.
std::string KindLine(const compute::Diagram& diagram,
                     int variable,
                     const DiagramPoint& point,
                     messages::Language language) {
  if (point.kind == DiagramPoint::Kind::Special) {
    return SpecialLine(
        diagram.special_points[static_cast<std::size_t>(point.branch)],
        language);
  }
  const compute::BranchPoint& at =
      diagram.branches[static_cast<std::size_t>(point.branch)]
          .points[static_cast<std::size_t>(point.point)];
  if (point.kind == DiagramPoint::Kind::Equilibrium) {
    return at.stable ? messages::Cp437Text(MessageId::DiagramEquilibriumStable,
                                           language)
                     : messages::Cp437Format(
                           MessageId::DiagramEquilibriumUnstable, language,
                           {{"dimension", at.unstable_dimension}});
  }
  return messages::Cp437Format(
      point.kind == DiagramPoint::Kind::CycleGreatest
          ? MessageId::DiagramCycleGreatest
          : MessageId::DiagramCycleLeast,
      language,
      {{"period", PeriodText(at.period)},
       {"stability", messages::Text(at.stable ? MessageId::CycleStable
                                              : MessageId::CycleUnstable,
                                    language)},
       {"variable", VariableName(diagram, variable)}});
}

std::vector<std::string> CrosshairLines(const DiagramExplorerState& state,
                                        const compute::Diagram& diagram,
                                        int variable,
                                        messages::Language language) {
  const Crosshair& crosshair = *state.common.crosshair;
  if (std::optional<DiagramPoint> point = NearestDiagramPoint(
          diagram, variable, state.common.scale, crosshair)) {
    return {ValuesLine(diagram, variable, point->value, point->y, language),
            KindLine(diagram, variable, *point, language)};
  }
  const model::ScreenMap map(state.common.scale);
  return {ValuesLine(diagram, variable, map.X(crosshair.column),
                     map.Y(crosshair.row), language)};
}

}  // namespace

std::vector<std::string> DiagramBandLines(const DiagramExplorerState& state,
                                          const compute::Diagram& diagram,
                                          int variable,
                                          messages::Language language) {
  std::vector<std::string> lines;
  if (state.phase_too_long) {
    lines = {messages::Cp437Text(MessageId::PhaseTooLong, language)};
  } else if (state.common.note == BandNote::Help) {
    lines = messages::Cp437Lines(MessageId::DiagramHelp, language);
  } else if (state.common.note != BandNote::None) {
    lines = BandLines(state.common, language);
  } else if (state.common.crosshair) {
    lines = CrosshairLines(state, diagram, variable, language);
  }
  return FitBandLines(std::move(lines));
}

}  // namespace ui
