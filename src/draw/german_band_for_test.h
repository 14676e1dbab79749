#pragma once

#include "draw/draw_plot.h"

namespace draw::testing {

/// The band texts of the German picture, the one the golden images show.
inline BandTexts GermanBand() {
  return {"dy/dx = ", "Weiter mit <ESC>"};
}

}  // namespace draw::testing
