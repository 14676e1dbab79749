#include "ui/explorer/band_drawing.h"

#include <algorithm>
#include <cstdint>

#include "model/screen_map.h"

namespace ui {

namespace {

// The crosshair: light grey (neither a curve's nor the field's colour),
// arms of 6 pixels.
constexpr std::uint8_t kCrosshairColour = bgi::kLightGrey;
constexpr int kCrosshairArm = 6;
// The band's left part, where the equation stands.
constexpr int kBandLeft = 1;
constexpr int kBandTop = 460;
constexpr int kBandRight = 484;
constexpr int kBandBottom = 478;
constexpr int kBandTextX = 15;
constexpr int kBandTextY = 466;
constexpr int kBandTwoLinesY[] = {461, 470};

}  // namespace

void DrawCrosshair(const std::optional<Crosshair>& crosshair,
                   bgi::Framebuffer& screen) {
  if (!crosshair) {
    return;
  }
  const Crosshair& c = *crosshair;
  screen.SetColour(kCrosshairColour);
  // Each arm is cut separately: a crosshair 2 pixels right of kPlotLeft gets a left arm of 2
  // pixels and a right one of 6.
  screen.Line(std::max(c.column - kCrosshairArm, model::kPlotLeft), c.row,
              std::min(c.column + kCrosshairArm, model::kPlotRight), c.row);
  screen.Line(c.column, std::max(c.row - kCrosshairArm, kCrosshairTop),
              c.column, std::min(c.row + kCrosshairArm, kCrosshairBottom));
}

void DrawBandLines(const std::vector<std::string>& lines,
                   bgi::Framebuffer& screen) {
  if (lines.empty()) {
    return;
  }
  screen.SetColour(bgi::kBlack);
  // The old text has to be blanked first, or the new characters would mix with the equation.
  screen.Bar(kBandLeft, kBandTop, kBandRight, kBandBottom);
  screen.SetColour(bgi::kWhite);
  if (lines.size() == 1) {
    screen.OutTextXY(kBandTextX, kBandTextY, lines[0]);
    return;
  }
  // Lines after the second are dropped, as kBandTwoLinesY has just two rows.
  for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
    screen.OutTextXY(kBandTextX, kBandTwoLinesY[i], lines[i]);
  }
}

}  // namespace ui
