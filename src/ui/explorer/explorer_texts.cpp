#include "ui/explorer/explorer_texts.h"

#include <cstdio>
#include <string_view>

#include "messages/language.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "ui/explorer/plot_view.h"

namespace ui {

namespace {

bool English() {
  return messages::CurrentLanguage() == messages::Language::English;
}

// A value in at most 12 characters, e.g. "-1.2346E+00".
std::string ValueText(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4LE", value);
  return text;
}

std::string FaultName(real::Fault fault, bool english) {
  return messages::ToCp437(messages::Text(
      messages::FaultId(fault),
      english ? messages::Language::English : messages::Language::German));
}

std::vector<std::string> NoteLines(const ExplorerState& state, bool english) {
  switch (state.note) {
    case BandNote::Help:
      // CP437: \x94 is ö, \x81 is ü.
      if (english) {
        return {"R field  L lines  + - zoom  0 first view  Esc end",
                "Arrows cross  Enter/click add  Bksp remove  Ctrl+arrow pan"};
      }
      return {"R Feld  L Linien  + - Zoom  0 Anfangsbild  Esc Ende",
              "Pfeile Kreuz  Enter/Klick L\x94sung  R\x81"
              "ck l\x94schen  "
              "Strg+Pfeil"};
    case BandNote::TooManyCurves:
      return {english ? "At most 16 solutions"
                      : "H\x94"
                        "chstens 16 L\x94sungen"};
    case BandNote::NoValues:
      return {english ? "The picture's values are unknown"
                      : "Werte des Bildes unbekannt"};
    case BandNote::ViewNotPossible:
      return {english ? "This view cannot be shown"
                      : "Ausschnitt nicht darstellbar"};
    case BandNote::CurveFault:
      if (state.fault) {
        return {FaultName(state.fault->kind, english) +
                (english ? " at x = " : " bei x = ") +
                ValueText(state.fault->x)};
      }
      return {};
    case BandNote::None:
      return {};
  }
  return {};
}

}  // namespace

std::vector<std::string> BandLines(const ExplorerState& state) {
  const bool english = English();
  std::vector<std::string> lines = NoteLines(state, english);
  if (lines.empty() && state.crosshair && state.values_known) {
    const model::ScreenMap map(state.scale);
    lines.push_back("x = " + ValueText(map.X(state.crosshair->column)) +
                    "   y = " + ValueText(map.Y(state.crosshair->row)));
  }
  for (std::string& line : lines) {
    if (line.size() > kMaxBandLine) {
      line.resize(kMaxBandLine);
    }
  }
  return lines;
}

}  // namespace ui
