#pragma once

#include "draw/draw_plot.h"

namespace messages {

/// The picture's band texts (equation prefix and continue hint) in the
/// current language, as CP437 bytes.
draw::BandTexts PictureBandTexts();

}  // namespace messages
