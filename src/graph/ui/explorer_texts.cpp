/*
 * Builds the lines of the explorer's band as CP437 bytes from an ExplorerState. BandLines
 * determines the language, asks NoteLines for the text of the current note and, when that gives no
 * lines, falls back to the crosshair's coordinates. Whatever was chosen is cut to kMaxBandLine at
 * the end. The environment is read on each call, so no language is stored here.
 */
#include "graph/ui/explorer_texts.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "graph/ui/plot_view.h"

namespace graph {

namespace {

// Only the exact value "en" gives English; an unset variable, "EN" or "de" gives German.
bool English() {
  const char* lang = std::getenv("DGLPLOT_LANG");
  return lang != nullptr && std::string_view(lang) == "en";
}

// A value in at most 12 characters, e.g. "-1.2346E+00".
std::string ValueText(long double value) {
  char text[32];
  // The L is required because value is a long double.
  std::snprintf(text, sizeof text, "%.4LE", value);
  return text;
}

std::string FaultName(real::Fault fault, bool english) {
  // CP437: \xE1 is ß, \x81 is ü, \x84 is ä.
  switch (fault) {
    case real::Fault::DivisionByZero:
      return english ? "Division by 0" : "Division durch 0";
    case real::Fault::Overflow:
      // The German literal is split after \x81 because a hex escape swallows all hex digits that
      // follow, and the b of "berlauf" is one.
      return english ? "Floating-point overflow"
                     : "Flie\xE1komma\x81"
                       "berlauf";
    case real::Fault::StepTooSmall:
      return english ? "Step too small" : "Schrittweite zu klein";
    case real::Fault::RangeTooNarrow:
      return english ? "Range too narrow" : "Wertebereich zu schmal";
    case real::Fault::InvalidOperation:
      // Shares the text below the switch, which also serves a value that matches no case.
      break;
  }
  return english ? "Invalid values" : "Unzul\x84ssige Werte";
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
      // A CurveFault note without a fault gives no lines, which lets BandLines show the crosshair
      // instead.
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
  // A note takes precedence over the coordinates. These are computed from state.scale, so they
  // also need values_known.
  if (lines.empty() && state.crosshair && state.values_known) {
    lines.push_back(
        "x = " + ValueText(ColumnValue(state.scale, state.crosshair->column)) +
        "   y = " + ValueText(RowValue(state.scale, state.crosshair->row)));
  }
  for (std::string& line : lines) {
    // CP437 has one byte per character, so cutting at a byte count cannot split one.
    if (line.size() > kMaxBandLine) {
      line.resize(kMaxBandLine);
    }
  }
  return lines;
}

}  // namespace graph
