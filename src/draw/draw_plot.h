#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "draw/canvas.h"
#include "draw/theme.h"
#include "model/plot_data.h"

namespace draw {

/// The status band's own texts, as CP437 bytes in the user's language: the
/// text put before the formula and the hint at the right of the band (it has
/// room for kMaxHintLength characters). The picture knows no language; its
/// callers take both from the message table. An empty hint (pictures for
/// documents) leaves out the hint's box, so the equation has the whole band.
struct BandTexts {
  std::string equation_prefix;
  std::string continue_hint;
};
using model::kMaxHintLength;

/// Palette indices of the picture: the grid dots and the problem's curve
/// (yellow on the screen, dark red in the light theme). Lines and texts use
/// the canvas's current colour, kForegroundColour on a fresh one.
inline constexpr std::uint8_t kGridColour = kForegroundColour;
inline constexpr std::uint8_t kCurveColour = bgi::kYellow;

/// Draws the picture of `plot` onto `screen` (640 × 480, freshly cleared):
/// the frame, the status band with `band`'s hint and its equation prefix +
/// `formula` (CP437 bytes, the whole text cut to 255 characters), the axes with
/// their names, the ticks with their labels, the grid dots in kGridColour and,
/// last, the curve pixels in kCurveColour. Lines and texts use the screen's
/// current colour, which is left unchanged; everything is clipped to the
/// screen.
///
/// Safe for any `plot`, also one read from a damaged file: every tick and
/// grid loop ends after at most one round per screen column (or row), and
/// a tick beyond the tenth label slot is drawn without a label.
void DrawPlot(const model::PlotData& plot,
              std::string_view formula,
              const BandTexts& band,
              Canvas& screen);

/// DrawPlot on a 640 × 480 framebuffer.
void DrawPlot(const model::PlotData& plot,
              std::string_view formula,
              const BandTexts& band,
              bgi::Framebuffer& screen);

/// The first part of DrawPlot: everything but the curve pixels. Layers that
/// lie under the curves (the slope field) go between the two parts.
void DrawPlotAxes(const model::PlotData& plot,
                  std::string_view formula,
                  const BandTexts& band,
                  Canvas& screen);

/// The frame of the picture and its status band: `band`'s hint (and the
/// divider before it, when there is one) and its prefix + `formula` (CP437,
/// cut to 255 characters), in the current colour. The first part of
/// DrawPlotAxes; pictures with axes of their own (the 3-D view) start
/// with it.
void DrawStatusBand(std::string_view formula,
                    const BandTexts& band,
                    Canvas& screen);

/// `equation` (CP437) as a system's picture writes it in the status band:
/// whole when it fits left of the divider before `band`'s hint (or there
/// is no hint), otherwise cut to end in "..." there, so that it never runs
/// into the hint. The single equation's band keeps its own text.
std::string FittedBandEquation(std::string_view equation,
                               const BandTexts& band);

/// The names written at the ends of the two axes.
struct AxisNames {
  std::string_view x = "x";
  std::string_view y = "y";
};

/// DrawPlotAxes with other axis names (the time picture of a system: t and
/// no name; an empty name is not drawn).
void DrawPlotAxes(const model::PlotData& plot,
                  std::string_view formula,
                  const BandTexts& band,
                  const AxisNames& names,
                  Canvas& screen);

/// The second part of DrawPlot: the curve pixels of `plot` in kCurveColour.
void DrawPlotPoints(const model::PlotData& plot, Canvas& screen);

}  // namespace draw
