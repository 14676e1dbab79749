#pragma once

#include <string_view>

#include "bgi/framebuffer.h"
#include "graph/plot_data.h"

namespace graph {

/// Hint shown at the right of the status band.
inline constexpr std::string_view kContinueHint = "Weiter mit <ESC>";

/// Draws the picture of `plot` onto `screen` (640 × 480, freshly cleared):
/// the frame, the status band with the hint and "dy/dx = " + `formula` (CP437
/// bytes, the whole text cut to 255 characters), the axes with their names,
/// the ticks with their labels, the grid dots in colour 15 and, last, the
/// curve pixels in colour 14. Lines and texts use the screen's current colour,
/// which is left unchanged; everything is clipped to the screen.
///
/// Safe for any `plot`, also one read from a damaged file: every tick and
/// grid loop ends after at most one round per screen column (or row), and
/// a tick beyond the tenth label slot is drawn without a label.
void DrawPlot(const PlotData& plot,
              std::string_view formula,
              bgi::Framebuffer& screen);

}  // namespace graph
