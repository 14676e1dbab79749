#include "bgi/select/select_picture_output.h"

#include <unistd.h>

#include <cstdlib>

#include "bgi/term/terminal_io.h"
#include "bgi/term/terminal_output.h"
#include "bgi/window/window_output.h"

namespace bgi {

namespace {

std::string GetEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The window, which also takes the keys typed on the terminal `in_fd`.
std::unique_ptr<PictureOutput> OpenWindow(const PictureEnvironment& environment,
                                          std::string_view title,
                                          int in_fd) {
  if (environment.window_host.empty()) {
    return nullptr;
  }
  std::unique_ptr<WindowPictureOutput> window =
      WindowPictureOutput::Open(environment.window_host, std::string(title));
  if (window) {
    window->TakeKeysFrom(in_fd);
  }
  return window;
}

std::unique_ptr<PictureOutput> Cells(const PictureEnvironment& environment,
                                     int in_fd,
                                     int out_fd) {
  const CellStyle style =
      environment.term == "linux" ? CellStyle::HalfBlock : CellStyle::Braille;
  return std::make_unique<CellPictureOutput>(in_fd, out_fd, style);
}

PixelHint HintOf(const TerminalReplies& replies) {
  return {replies.pixel_width, replies.pixel_height};
}

}  // namespace

PictureEnvironment PictureEnvironment::FromProcess() {
  PictureEnvironment environment;
  environment.graphics = GetEnv("DGLPLOT_GRAPHICS");
  environment.display =
      !GetEnv("DISPLAY").empty() || !GetEnv("WAYLAND_DISPLAY").empty();
  environment.tmux = !GetEnv("TMUX").empty();
  environment.term = GetEnv("TERM");
  environment.window_host = SelfPictureWindowHost();
  return environment;
}

std::unique_ptr<PictureOutput> SelectPictureOutput(
    const PictureEnvironment& environment,
    std::string_view title,
    int in_fd,
    int out_fd,
    TerminalProbe& probe) {
  const std::string& forced = environment.graphics;
  if (forced == "text") {
    return Cells(environment, in_fd, out_fd);
  }
  if (forced == "sdl") {
    return environment.display ? OpenWindow(environment, title, in_fd)
                               : nullptr;
  }
  if (forced == "kitty" || forced == "sixel") {
    if (!isatty(out_fd)) {
      return nullptr;
    }
    const PixelHint none;
    if (forced == "kitty") {
      return std::make_unique<KittyPictureOutput>(in_fd, out_fd,
                                                  environment.tmux, none);
    }
    return std::make_unique<SixelPictureOutput>(in_fd, out_fd, environment.tmux,
                                                none);
  }
  if (!forced.empty()) {
    return nullptr;  // a name we do not know: say so rather than guess
  }

  if (environment.display) {
    if (std::unique_ptr<PictureOutput> window =
            OpenWindow(environment, title, in_fd)) {
      return window;
    }
  }
  // tmux answers queries itself and swallows the pictures of the outer
  // terminal unless pass-through is enabled, so cells are the safe choice.
  // The Linux console shows neither kind of picture and would print the
  // kitty query as text.
  if (!environment.tmux && environment.term != "linux") {
    const TerminalReplies& replies = probe.Replies(in_fd, out_fd);
    if (replies.kitty) {
      return std::make_unique<KittyPictureOutput>(in_fd, out_fd, false,
                                                  HintOf(replies));
    }
    if (replies.sixel) {
      return std::make_unique<SixelPictureOutput>(in_fd, out_fd, false,
                                                  HintOf(replies));
    }
  }
  return Cells(environment, in_fd, out_fd);
}

}  // namespace bgi
