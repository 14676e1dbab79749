#pragma once

#include <cstdint>

#include "bgi/framebuffer.h"

namespace bgi {

/// A read-only picture of palette indices, the input of every picture
/// encoder; any size, so that tests can use tiny pictures. It owns nothing:
/// `pixels` (width * height bytes, row by row, each below kPaletteSize) and
/// `palette` (kPaletteSize entries) must outlive the view.
struct IndexedView {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  const Rgb* palette = kVgaPalette.data();

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<long>(y) * width + x];
  }
};

/// The view of a framebuffer with the standard VGA palette. The
/// framebuffer must outlive the view.
inline IndexedView ViewOf(const Framebuffer& picture) {
  return {picture.Width(), picture.Height(), picture.Pixels().data(),
          kVgaPalette.data()};
}

}  // namespace bgi
