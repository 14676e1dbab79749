#include "ui/explorer/explorer_texts.h"

#include <cstdio>
#include <string_view>

#include "messages/run_messages.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "ui/explorer/plot_view.h"

namespace ui {

namespace {

using messages::MessageId;

// A value in at most 12 characters, e.g. "-1.2346E+00".
std::string ValueText(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4LE", value);
  return text;
}

std::vector<std::string> NoteLines(const ExplorerState& state) {
  switch (state.note) {
    case BandNote::Help:
      return messages::Cp437Lines(messages::Text(MessageId::ExplorerHelp));
    case BandNote::TooManyCurves:
      return {messages::Cp437Text(MessageId::ExplorerTooManyCurves)};
    case BandNote::NoValues:
      return {messages::Cp437Text(MessageId::ExplorerNoValues)};
    case BandNote::ViewNotPossible:
      return {messages::Cp437Text(MessageId::ExplorerViewNotPossible)};
    case BandNote::CurveFault:
      if (state.fault) {
        return {messages::Cp437Format(
            MessageId::ExplorerCurveFault,
            {{"fault", messages::Text(messages::FaultId(state.fault->kind))},
             {"x", ValueText(state.fault->x)}})};
      }
      return {};
    case BandNote::None:
      return {};
  }
  return {};
}

}  // namespace

std::vector<std::string> BandLines(const ExplorerState& state) {
  std::vector<std::string> lines = NoteLines(state);
  if (lines.empty() && state.crosshair && state.values_known) {
    const model::ScreenMap map(state.scale);
    lines.push_back(
        messages::Cp437Format(MessageId::ExplorerCrosshair,
                              {{"x", ValueText(map.X(state.crosshair->column))},
                               {"y", ValueText(map.Y(state.crosshair->row))}}));
  }
  for (std::string& line : lines) {
    if (line.size() > kMaxBandLine) {
      line.resize(kMaxBandLine);
    }
  }
  return lines;
}

}  // namespace ui
