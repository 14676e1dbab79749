#include "ui/explorer/explorer_texts.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "messages/run_messages.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/plot_view.h"

namespace ui {

namespace {

using messages::MessageId;

// A parameter's value as "0.5000", or with an exponent when very large or
// very small.
std::string ParameterValueText(long double value) {
  const long double size = std::fabs(value);
  // Four decimals would leave 0.00015 with a single digit, so it becomes 1.5000E-04, while 0.001
  // is still shown as 0.0010. Zero is excluded from the small values and shows as 0.0000.
  if (size != 0.0L && (size < 1e-3L || size >= 1e6L)) {
    return ValueText(value);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4Lf", value);
  return text;
}

std::vector<std::string> ParameterLines(const ExplorerState& state,
                                        messages::Language language) {
  if (state.selected_parameter >= state.parameters.size()) {
    return {};
  }
  const model::Parameter& parameter =
      state.parameters[state.selected_parameter];
  return {messages::Cp437Format(
      MessageId::ExplorerParameter, language,
      {{"name", parameter.name},
       {"value", ParameterValueText(real::LoadReal6(parameter.value))}})};
}

std::vector<std::string> NoteLines(const ExplorerState& state,
                                   messages::Language language) {
  switch (state.note) {
    case BandNote::Help:
      if (!state.parameters.empty()) {
        return messages::Cp437Lines(
            messages::Format(MessageId::ExplorerHelpParameters, language, {}));
      }
      return messages::Cp437Lines(
          messages::Text(MessageId::ExplorerHelp, language));
    case BandNote::HelpIsoclines:
      return messages::Cp437Lines(
          messages::Text(MessageId::ExplorerHelpIsoclines, language));
    case BandNote::Parameter:
      return ParameterLines(state, language);
    case BandNote::NoParameters:
      return {messages::Cp437Text(MessageId::ExplorerNoParameters, language)};
    case BandNote::TooManyCurves:
      return {messages::Cp437Text(MessageId::ExplorerTooManyCurves, language)};
    case BandNote::NoValues:
      return {messages::Cp437Text(MessageId::ExplorerNoValues, language)};
    case BandNote::ViewNotPossible:
      return {
          messages::Cp437Text(MessageId::ExplorerViewNotPossible, language)};
    case BandNote::CurveFault:
      if (state.fault) {
        return {messages::Cp437Format(
            MessageId::ExplorerCurveFault, language,
            {{"fault",
              messages::Text(messages::FaultId(state.fault->kind), language)},
             {"x", ValueText(state.fault->x)}})};
      }
      return {};
    case BandNote::None:
      return {};
  }
  return {};
}

}  // namespace

// A value in at most 12 characters, e.g. "-1.2346E+00".
std::string ValueText(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4LE", value);
  return text;
}

std::vector<std::string> BandLines(const ExplorerState& state,
                                   messages::Language language) {
  std::vector<std::string> lines = NoteLines(state, language);
  if (lines.empty() && state.crosshair && state.values_known) {
    const model::ScreenMap map(state.scale);
    lines.push_back(
        messages::Cp437Format(MessageId::ExplorerCrosshair, language,
                              {{"x", ValueText(map.X(state.crosshair->column))},
                               {"y", ValueText(map.Y(state.crosshair->row))}}));
  }
  return FitBandLines(std::move(lines));
}

std::vector<std::string> FitBandLines(std::vector<std::string> lines) {
  constexpr std::string_view kCut = "...";
  for (std::string& line : lines) {
    if (line.size() > kMaxBandLine) {
      line.resize(kMaxBandLine - kCut.size());
      line += kCut;
    }
  }
  return lines;
}

}  // namespace ui
