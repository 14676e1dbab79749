#pragma once

#include <cstdint>
#include <string_view>

namespace draw {

/// What a picture is drawn on: the 640 × 480 framebuffer or a vector surface
/// (SVG, PDF). Coordinates are pixels of the 640 × 480 picture (0, 0 top
/// left; a pixel covers the unit square right of and below its coordinate);
/// colours are palette indices 0..15 (values above 15 are taken modulo 16),
/// mapped to RGB by whoever shows the canvas (the theme). Index 0 is the
/// background. Everything is clipped to the picture.
class Canvas {
 public:
  virtual ~Canvas() = default;
  /// The colour of the following Line, Rectangle and OutTextXY calls.
  virtual void SetColour(std::uint8_t colour) = 0;
  virtual std::uint8_t GetColour() const = 0;
  /// A line one pixel wide in the current colour, both end points included.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  /// The outline of the rectangle with corners (left, top) and
  /// (right, bottom) in the current colour.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  /// One pixel in `colour` (the current colour stays).
  virtual void PutPixel(int x, int y, std::uint8_t colour) = 0;
  /// CP437 text in the 8 × 8 font (8 pixels per character), first
  /// character's top-left at (x, y), in the current colour.
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;
};

}  // namespace draw
