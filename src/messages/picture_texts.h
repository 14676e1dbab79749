#pragma once

#include "graph/draw_plot.h"

namespace messages {

/// The picture's band texts (equation prefix and continue hint) in the
/// current language, as CP437 bytes.
graph::BandTexts PictureBandTexts();

}  // namespace messages
