#include "ui/explorer/axes_texts.h"

#include <cmath>
#include <cstdio>

#include "draw/phase_axes.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "ui/explorer/explorer_texts.h"

namespace ui {

namespace {

using messages::MessageId;

std::string AxisText(const compute::Solved& solved,
                     int axis,
                     messages::Language language) {
  if (axis == compute::kNoAxis) {
    return std::string(messages::Text(MessageId::PhaseAxisNone, language));
  }
  return std::string(draw::CoordinateName(solved, axis));
}

// The time picture's axes: t across and every coordinate it draws over t.
std::string TimeLine(const compute::Solved& solved,
                     messages::Language language) {
  std::string variables;
  for (const int coordinate : draw::TimeCoordinates(solved)) {
    if (!variables.empty()) {
      variables += ", ";
    }
    variables += draw::CoordinateName(solved, coordinate);
  }
  return messages::Cp437Format(MessageId::PhaseTimeLine, language,
                               {{"variables", variables}});
}

std::string Degrees(double angle) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", angle == 0.0 ? 0.0 : angle);
  return text;
}

}  // namespace

std::vector<std::string> AxesNoteLines(const PhaseExplorerState& state,
                                       messages::Language language) {
  switch (state.plane_note) {
    case PhaseExplorerState::PlaneNote::FieldAndNullclines:
      return {messages::Cp437Text(MessageId::PhaseOnlyPlaneOfTwo, language)};
    case PhaseExplorerState::PlaneNote::Equilibria:
      return {
          messages::Cp437Text(MessageId::PhaseEquilibriaOnlyPlane, language)};
    case PhaseExplorerState::PlaneNote::Separatrices:
      return {
          messages::Cp437Text(MessageId::PhaseSeparatricesOnlyPlane, language)};
    case PhaseExplorerState::PlaneNote::None:
      break;
  }
  if (state.common.note == BandNote::Help && state.ThreeD()) {
    return messages::Cp437Lines(MessageId::PhaseHelp3d, language);
  }
  if (state.common.note == BandNote::HelpIsoclines) {
    return messages::Cp437Lines(MessageId::PhaseHelpAxes, language);
  }
  return {};
}

std::vector<std::string> CrosshairLines(const PhaseExplorerState& state,
                                        const compute::Solved& solved,
                                        messages::Language language) {
  if (state.PlaneOfTwo() || !state.common.crosshair ||
      state.common.note != BandNote::None || !state.common.values_known) {
    return BandLines(state.common, language);
  }
  const model::ScreenMap map(state.common.scale);
  return FitBandLines(messages::Cp437Lines(messages::Format(
      MessageId::PhaseStartInPlane, language,
      {{"h", AxisText(solved, state.axes.horizontal, language)},
       {"x", ValueText(map.X(state.common.crosshair->column))},
       {"v", AxisText(solved, state.axes.vertical, language)},
       {"y", ValueText(map.Y(state.common.crosshair->row))}})));
}

std::vector<std::string> AxesLines(const PhaseExplorerState& state,
                                   const compute::Solved& solved,
                                   const std::string& equation,
                                   messages::Language language) {
  if (state.time) {
    return FitBandLines({equation, TimeLine(solved, language)});
  }
  if (state.PlaneOfTwo() && !state.axes.ThreeD()) {
    return {};
  }
  const messages::Arg h{"h", AxisText(solved, state.axes.horizontal, language)};
  const messages::Arg v{"v", AxisText(solved, state.axes.vertical, language)};
  const messages::Arg d{"d", AxisText(solved, state.axes.depth, language)};
  std::string axes;
  if (state.ThreeD()) {
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%.2g", state.view3.zoom);
    axes = messages::Cp437Format(MessageId::PhaseView3Line, language,
                                 {h,
                                  v,
                                  d,
                                  {"azimuth", Degrees(state.view3.azimuth)},
                                  {"elevation", Degrees(state.view3.elevation)},
                                  {"zoom", zoom}});
  } else {
    axes = messages::Cp437Format(MessageId::PhaseAxesLine, language, {h, v, d});
  }
  return FitBandLines({equation, axes});
}

}  // namespace ui
