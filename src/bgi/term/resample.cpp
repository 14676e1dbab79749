#include "bgi/term/resample.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "bgi/framebuffer.h"

namespace bgi {

namespace {

constexpr std::uint8_t kTopColour = kYellow;

// First source coordinate covered by target coordinate `i` of `count`.
int SourceStart(int i, int count, int source) {
  // Rounds down, so neighbouring blocks meet without gaps: 5 source pixels on 2 targets start at 0
  // and 2, and the end is 5. The product is widened before it is divided.
  return static_cast<int>(static_cast<long>(i) * source / count);
}

}  // namespace

Size FitPicture(Size source, Size room) {
  assert(source.width > 0 && source.height > 0);
  const int factor =
      std::min(room.width / source.width, room.height / source.height);
  if (factor >= 1) {
    return {source.width * factor, source.height * factor};
  }
  // Shrink: compare room.w / src.w with room.h / src.h without rounding.
  Size fit;
  // Cross-multiplied to stay in integers. For 640 x 480 in 320 x 200, 153600 > 128000, so the
  // height limits: 200 rows and 200 * 640 / 480 = 266 columns.
  if (static_cast<long>(room.width) * source.height <=
      static_cast<long>(room.height) * source.width) {
    fit.width = room.width;
    fit.height = static_cast<int>(static_cast<long>(room.width) *
                                  source.height / source.width);
  } else {
    fit.height = room.height;
    fit.width = static_cast<int>(static_cast<long>(room.height) * source.width /
                                 source.height);
  }
  // A thin source can round to 0: 1000 x 1 in 100 x 50 gives height 0, raised to 1.
  return {std::max(fit.width, 1), std::max(fit.height, 1)};
}

std::uint8_t BlockColour(const IndexedView& view,
                         int x0,
                         int y0,
                         int x1,
                         int y1) {
  assert(x0 < x1 && y0 < y1);
  std::array<int, kPaletteSize> count{};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      ++count[PaletteIndex(view.At(x, y))];
    }
  }
  return DominantColour(count, kBlack);
}

std::uint8_t DominantColour(const std::array<int, kPaletteSize>& count,
                            std::uint8_t unlit) {
  if (count[kTopColour] > 0) {
    return kTopColour;
  }
  std::uint8_t best = unlit;
  int best_count = 0;
  // Colour 0 is left out however often it occurs. On a tie the lower index stays, because only a
  // larger count replaces it.
  for (int c = 1; c < kPaletteSize; ++c) {
    if (count[c] > best_count) {
      best = static_cast<std::uint8_t>(c);
      best_count = count[c];
    }
  }
  return best;
}

std::vector<std::uint8_t> Resample(const IndexedView& view, Size target) {
  assert(target.width > 0 && target.height > 0);
  std::vector<std::uint8_t> out(static_cast<size_t>(target.width) *
                                target.height);
  for (int ty = 0; ty < target.height; ++ty) {
    const int y0 = SourceStart(ty, target.height, view.height);
    // When growing, start and end can coincide: 2 rows on 4 targets start at 0, 0, 1, 1. The
    // minimum of one row keeps the block non-empty, as BlockColour requires.
    const int y1 =
        std::max(SourceStart(ty + 1, target.height, view.height), y0 + 1);
    for (int tx = 0; tx < target.width; ++tx) {
      const int x0 = SourceStart(tx, target.width, view.width);
      const int x1 =
          std::max(SourceStart(tx + 1, target.width, view.width), x0 + 1);
      out[static_cast<size_t>(ty) * target.width + tx] =
          BlockColour(view, x0, y0, x1, y1);
    }
  }
  return out;
}

}  // namespace bgi
