#pragma once

#include "graph/draw_plot.h"

namespace graph::testing {

/// The band texts of the German picture, the one the golden images show.
inline BandTexts GermanBand() {
  return {"dy/dx = ", "Weiter mit <ESC>"};
}

}  // namespace graph::testing
