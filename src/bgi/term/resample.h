#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bgi/term/indexed_view.h"

namespace bgi {

/// A size in pixels (or cells).
struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

/// The largest size of the same aspect as `source` that fits into `room`:
/// a whole multiple of `source` when `room` holds at least one copy (so
/// every picture pixel becomes an equal square block), otherwise shrunk
/// proportionally. Never smaller than 1 x 1.
Size FitPicture(Size source, Size room);

/// `view` resampled to `target` palette indices, row by row. Growing repeats
/// pixels (nearest neighbour). Shrinking looks at the whole block of source
/// pixels behind each target pixel so that one-pixel lines and dots survive:
/// colour 14 (the colour drawn on top of everything) wins, then the most
/// frequent colour other than 0 (the background), then 0.
std::vector<std::uint8_t> Resample(const IndexedView& view, Size target);

/// The index that stands for the block [x0, x1) x [y0, y1) of `view` under
/// the rule of Resample. The block must not be empty.
std::uint8_t BlockColour(const IndexedView& view,
                         int x0,
                         int y0,
                         int x1,
                         int y1);

/// The colour that stands for a group of pixels, given how many of each
/// colour it holds: 14 (drawn on top of everything) wins, then the most
/// frequent colour other than 0; `unlit` when all are 0.
std::uint8_t DominantColour(const std::array<int, kPaletteSize>& count,
                            std::uint8_t unlit);

}  // namespace bgi
