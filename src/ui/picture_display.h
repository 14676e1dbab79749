#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "bgi/picture_output.h"
#include "messages/language.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "ui/explorer/explorer.h"

namespace ui {

/// The message shown when no picture output works, in `language`
/// (UTF-8).
std::string NoGraphicsMessage(messages::Language language);

/// Opens the picture output for one showing. `title` (UTF-8) names a window.
/// Returns null when no output works (a forced DGLPLOT_GRAPHICS back end
/// that cannot start, or an unknown name).
using PictureOutputFactory =
    std::function<std::unique_ptr<bgi::PictureOutput>(std::string_view title)>;

/// The outputs of this process: the choice by DGLPLOT_GRAPHICS, the display
/// and the terminal on standard input and output (see SelectPictureOutput).
std::unique_ptr<bgi::PictureOutput> OpenProcessPictureOutput(
    std::string_view title);

/// The window title for a picture of `formula` (CP437): UTF-8
/// "dglplot - dy/dx = " followed by the formula.
std::string PictureTitle(std::string_view formula, messages::Language language);

/// Draws `plot` with `formula` into a freshly cleared 640 x 480 framebuffer.
std::unique_ptr<bgi::Framebuffer> RenderPlot(const model::PlotData& plot,
                                             std::string_view formula,
                                             messages::Language language);

/// Shows `explorer` with the output `outputs` opens for a window named
/// `title` (UTF-8, e.g. PictureTitle), without any desktop around it (the
/// command line's `show`), and lets the user change the picture until Esc.
/// Returns at once with the reason (UTF-8) when no output works or showing
/// failed: NoGraphicsDriver, with the output's reason if it gave one;
/// WindowClosed alone when the window was lost while shown.
std::optional<std::string> DisplayExplorer(PictureExplorer& explorer,
                                           std::string_view title,
                                           const PictureOutputFactory& outputs,
                                           messages::Language language);

/// DisplayExplorer for a stored picture: `plot` of `formula`, the field and
/// added solutions computed with `accuracy`.
std::optional<std::string> DisplayPlot(
    const model::PlotData& plot,
    std::string_view formula,
    const PictureOutputFactory& outputs,
    messages::Language language,
    long double accuracy = model::kDefaultAccuracy);

}  // namespace ui
