#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "draw/canvas.h"

namespace draw {

/// A Canvas that draws a one-page PDF of 640 × 480 points through cairo,
/// one point per pixel of the raster picture: lines one point wide through
/// the pixel centres, pixels as unit squares, texts as text in a monospace
/// font stretched to 8 points per character (they stay text: a reader can
/// search and copy them). CP437 texts become UTF-8.
class PdfCanvas final : public Canvas {
 public:
  /// An empty page: the background in colour 0 of `palette`, the current
  /// colour 15.
  explicit PdfCanvas(const bgi::Palette& palette);
  ~PdfCanvas() override;
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  void SetColour(std::uint8_t colour) override {
    colour_ = bgi::PaletteIndex(colour);
  }
  std::uint8_t GetColour() const override { return colour_; }
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void PutPixel(int x, int y, std::uint8_t colour) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  /// Ends the page and returns the PDF file's bytes, or nothing when cairo
  /// failed (not installed, out of memory, no font). Call once; drawing
  /// afterwards is ignored.
  std::optional<std::string> Finish();

 private:
  struct Cairo;
  void FlushPixels();
  void UseColour(std::uint8_t colour);

  bgi::Palette palette_;
  std::uint8_t colour_ = 15;
  std::unique_ptr<Cairo> cairo_;
  int pixel_colour_ = -1;
  bool finished_ = false;
};

}  // namespace draw
