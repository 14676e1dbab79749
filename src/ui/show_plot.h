#pragma once

#include <string_view>

#include "messages/language.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "ui/explorer/explorer.h"
#include "ui/picture_display.h"

namespace ui {

/// Shows `explorer` in a window named `title` (UTF-8) from the running
/// desktop (its boxes in `language`), lets the user change it, and returns when
/// the user has pressed Esc and the desktop is back.
///
/// The output is opened first, while the desktop still owns the screen
/// (choosing may ask the terminal what it can show). When none works, the
/// error box "Kann Grafiktreiber nicht finden" appears and the desktop stays
/// as it was. An output that draws into the text terminal gets it to itself:
/// the desktop is suspended around the showing and then redrawn whole. A
/// showing that fails leaves the same box, with the output's reason on a
/// second line.
///
/// Needs a running tv::TApplication (tv::TApplication::Current()).
void ShowExplorer(PictureExplorer& explorer,
                  std::string_view title,
                  messages::Language language,
                  const PictureOutputFactory& outputs);

/// The first picture of a computed `problem` (`plot` and `scale` as the
/// computation left them) in the explorer. Nothing is changed.
void ShowPlot(const model::Problem& problem,
              const model::PlotData& plot,
              const model::AxisScale& scale,
              messages::Language language,
              const PictureOutputFactory& outputs);

/// A stored picture (a loaded plot file) of `formula` in the explorer, the
/// field and added solutions computed with `accuracy`. `plot` is never
/// changed.
void ShowPlot(const model::PlotData& plot,
              std::string_view formula,
              messages::Language language,
              const PictureOutputFactory& outputs,
              long double accuracy = model::kDefaultAccuracy);

}  // namespace ui
