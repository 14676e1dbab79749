#pragma once

// What every explorer draws over its picture: the crosshair and the band's
// own lines in place of the equation.

#include <optional>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// The crosshair in light grey with arms of 6 pixels, cut to the plot area;
/// nothing without one.
void DrawCrosshair(const std::optional<Crosshair>& crosshair,
                   bgi::Framebuffer& screen);

/// Blanks the band's left part and writes `lines` (CP437, at most two)
/// there; nothing when there are none, so the equation stays.
void DrawBandLines(const std::vector<std::string>& lines,
                   bgi::Framebuffer& screen);

}  // namespace ui
