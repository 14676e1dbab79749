#pragma once

#include <cstdint>
#include <string_view>

namespace graph {

/// What a picture is drawn on: the 640 × 480 framebuffer or a vector surface
/// (SVG, PDF). Coordinates are pixels of the 640 × 480 picture (0, 0 top
/// left); colours are palette indices 0..15, mapped to RGB by whoever shows
/// the canvas (the theme). Everything is clipped to the picture.
class Canvas {
 public:
  virtual ~Canvas() = default;
  /// The colour of the following Line, Rectangle and OutTextXY calls.
  virtual void SetColour(std::uint8_t colour) = 0;
  virtual std::uint8_t GetColour() const = 0;
  /// A line one pixel wide, both end points included.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void PutPixel(int x, int y, std::uint8_t colour) = 0;
  /// CP437 text in the 8 × 8 font, first character's top-left at (x, y).
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;
};

}  // namespace graph
