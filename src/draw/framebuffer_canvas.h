#pragma once

#include "bgi/framebuffer.h"
#include "draw/canvas.h"

namespace draw {

/// A Canvas that paints on a bgi framebuffer: every call goes straight to
/// the framebuffer's operation of the same name, so a picture drawn through
/// it is pixel for pixel the one drawn on the framebuffer directly. The
/// framebuffer must outlive the canvas.
class FramebufferCanvas final : public Canvas {
 public:
  explicit FramebufferCanvas(bgi::Framebuffer& screen) : screen_(screen) {}

  void SetColour(std::uint8_t colour) override { screen_.SetColour(colour); }
  std::uint8_t GetColour() const override { return screen_.GetColour(); }
  void Line(int x1, int y1, int x2, int y2) override {
    screen_.Line(x1, y1, x2, y2);
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    screen_.Rectangle(left, top, right, bottom);
  }
  void PutPixel(int x, int y, std::uint8_t colour) override {
    screen_.PutPixel(x, y, colour);
  }
  void OutTextXY(int x, int y, std::string_view text) override {
    screen_.OutTextXY(x, y, text);
  }

 private:
  bgi::Framebuffer& screen_;
};

}  // namespace draw
