#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "draw/canvas.h"

namespace draw {

/// A Canvas that writes an SVG document of 640 × 480 units, one unit per
/// pixel of the raster picture: lines as strokes one unit wide through the
/// pixel centres, pixels as unit squares, texts as <text> elements in a
/// monospace font stretched to 8 units per character, so that the document
/// keeps the picture's layout and its texts can be searched and selected.
/// CP437 texts become UTF-8; XML's special characters are escaped.
class SvgCanvas final : public Canvas {
 public:
  /// An empty picture: the background in colour 0 of `palette`, the current
  /// colour 15.
  explicit SvgCanvas(const bgi::Palette& palette);

  void SetColour(std::uint8_t colour) override {
    colour_ = bgi::PaletteIndex(colour);
  }
  std::uint8_t GetColour() const override { return colour_; }
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void PutPixel(int x, int y, std::uint8_t colour) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  /// The whole document as UTF-8. The canvas can be drawn on further.
  std::string Document();

 private:
  // Pixels of one colour in a row are gathered into one path element.
  void FlushPixels();
  std::string Colour(std::uint8_t colour) const;

  bgi::Palette palette_;
  std::uint8_t colour_ = 15;
  std::string body_;
  std::string pixel_path_;
  int pixel_colour_ = -1;
};

}  // namespace draw
