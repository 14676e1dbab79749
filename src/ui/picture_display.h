#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "bgi/picture_output.h"
#include "bgi/select/select_picture_output.h"
#include "bgi/term/terminal_io.h"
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

/// Opens the outputs of the pictures of one run (one desktop, one `show` or
/// `continue` command) on one terminal: the choice by DGLPLOT_GRAPHICS, the
/// display and the terminal (see bgi::SelectPictureOutput). What the
/// terminal answered to its queries is kept here, so it is asked at the
/// first picture that needs it and never again by this object; another
/// object on the same terminal asks for itself. Whoever runs the pictures
/// owns one and lends it out with Factory().
class PictureOutputs {
 public:
  /// The outputs of this process: its environment (read now), the terminal
  /// on standard input and output.
  PictureOutputs();
  /// The outputs in `environment` on the terminal `in_fd` / `out_fd`
  /// (borrowed; they must outlive this object), whose replies are awaited
  /// for up to `reply_timeout`.
  PictureOutputs(bgi::PictureEnvironment environment,
                 int in_fd,
                 int out_fd,
                 std::chrono::milliseconds reply_timeout = bgi::kReplyTimeout);
  // A copy would ask the terminal again.
  PictureOutputs(const PictureOutputs&) = delete;
  PictureOutputs& operator=(const PictureOutputs&) = delete;

  /// The output for one picture, for a window named `title` (UTF-8); null
  /// when none works.
  std::unique_ptr<bgi::PictureOutput> Open(std::string_view title);

  /// A factory that opens through this object, which must outlive it and
  /// its copies.
  PictureOutputFactory Factory();

 private:
  bgi::PictureEnvironment environment_;
  int in_fd_;
  int out_fd_;
  bgi::TerminalProbe probe_;
};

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
