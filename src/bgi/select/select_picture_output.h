#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/picture_output.h"
#include "bgi/term/terminal_io.h"

namespace bgi {

/// What the choice of a picture output looks at in the process
/// environment; tests fill it in directly.
struct PictureEnvironment {
  std::string
      graphics;  ///< DGLPLOT_GRAPHICS: "", "sdl", "kitty", "sixel" or "text"
  bool display = false;  ///< DISPLAY or WAYLAND_DISPLAY is set
  bool tmux = false;     ///< running inside tmux (TMUX is set)
  std::string term;      ///< TERM
  /// The program that shows the window (see WindowPictureOutput): this
  /// program with --picture-window; empty: no window.
  std::vector<std::string> window_host;

  /// The environment of this process.
  static PictureEnvironment FromProcess();
};

/// Chooses where pictures are shown, on the terminal `in_fd` / `out_fd`
/// (borrowed; they must outlive the output):
///
/// - DGLPLOT_GRAPHICS forces one output: "sdl" (a window), "kitty", "sixel"
///   (written straight to the terminal, wrapped for tmux's pass-through
///   inside tmux) or "text" (Unicode cells). A forced output that cannot
///   start (no display for "sdl", no terminal on `out_fd` for "kitty" and
///   "sixel") or an unknown name gives nothing.
/// - Otherwise: a window when a display is set and the window host can
///   reach it (SDL is loaded by the host process only); else,
///   outside tmux, the terminal is asked (kitty query and DA1, answered or
///   once per `probe`, see TerminalProbe): kitty graphics, then sixel; else
///   Unicode cells (braille, or half blocks on the Linux console, whose font
///   lacks braille and which is not asked). The cells always work.
///
/// Keys typed on the terminal `in_fd` drive a window's picture as the
/// window's own keys do (WindowPictureOutput::TakeKeysFrom).
/// `title` (UTF-8) names the window, e.g. "dglplot - dy/dx = cos(x)*y".
/// `probe` (borrowed) keeps what the terminal answered; whoever shows the
/// pictures of one run owns one and passes it to every choice, so that the
/// terminal is asked once per run.
/// Nothing returned means: show "Kann Grafiktreiber nicht finden" and leave
/// the desktop as it is. Call it before suspending the desktop only if the
/// desktop reads no input meanwhile: the terminal's replies are read from
/// `in_fd`.
std::unique_ptr<PictureOutput> SelectPictureOutput(
    const PictureEnvironment& environment,
    std::string_view title,
    int in_fd,
    int out_fd,
    TerminalProbe& probe);

}  // namespace bgi
