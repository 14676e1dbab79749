#pragma once

#include <string>

#include "bgi/term/indexed_view.h"

namespace bgi {

/// The picture as one sixel sequence (DCS ... ST): the 16 palette entries as
/// colour registers 0..15, raster attributes with a 1:1 pixel aspect and the
/// exact width and height, each band of six rows drawn colour by colour with
/// run-length compression. Every pixel is painted, colour 0 included, so the
/// picture does not depend on the terminal's background. The view is drawn
/// at its own size: resample it first to scale it.
std::string EncodeSixel(const IndexedView& view);

}  // namespace bgi
