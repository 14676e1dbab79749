#pragma once

#include <string_view>

#include "graph/plot_data.h"
#include "graph/ui/picture_display.h"

namespace graph {

/// Shows the picture of `plot` and `formula` (CP437) from the running
/// desktop and returns when the user has pressed Esc and the desktop is back.
///
/// The output is opened first, while the desktop still owns the screen
/// (choosing may ask the terminal what it can show). When none works, the
/// error box "Kann Grafiktreiber nicht finden" appears and the desktop stays
/// as it was. An output that draws into the text terminal gets it to itself:
/// the desktop is suspended around the showing and then redrawn whole. A
/// showing that fails leaves the same box, with the output's reason on a
/// second line. `plot` is never changed.
///
/// Needs a running tv::TApplication (tv::TApplication::Current()).
void ShowPlot(const PlotData& plot,
              std::string_view formula,
              const PictureOutputFactory& outputs = OpenProcessPictureOutput);

}  // namespace graph
