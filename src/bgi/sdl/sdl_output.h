#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bgi/picture_output.h"

namespace bgi {

/// The picture in a desktop window (SDL2): 640 x 480 enlarged by the
/// largest whole factor that fits the screen, nearest neighbour, so every
/// picture pixel is a sharp square. Esc in the window or closing it ends
/// the wait; other keys do nothing.
class SdlPictureOutput : public PictureOutput {
 public:
  /// Loads SDL (see LoadSdl) and starts its video subsystem. Nothing when
  /// SDL is missing or no display can be reached (no X11 or Wayland server,
  /// or SDL fails); the reason is then in `error` when it is given.
  static std::unique_ptr<SdlPictureOutput> Open(std::string* error = nullptr);
  ~SdlPictureOutput() override;
  SdlPictureOutput(const SdlPictureOutput&) = delete;
  SdlPictureOutput& operator=(const SdlPictureOutput&) = delete;

  /// The window title (UTF-8) of the next Show, e.g. the program's name
  /// and the formula.
  void SetTitle(std::string title) { title_ = std::move(title); }

  /// Opens the window, shows `picture`, waits for Esc or the window's
  /// closing, and closes the window.
  std::optional<PictureFailure> Show(const Framebuffer& picture) override;

  /// The window takes no terminal, but the caller suspends its desktop all
  /// the same, as for every picture.
  bool UsesTerminal() const override { return true; }

  /// Opens the window at the first frame and replaces its picture later.
  std::optional<PictureFailure> ShowFrame(const Framebuffer& picture) override;
  /// Keys, left clicks (at picture pixels) and the window's closing.
  PictureEvent NextEvent() override;
  /// Closes the window.
  void EndFrames() override;

  /// NextEvent that also returns, with nothing, when an SDL user event of
  /// type `wake` arrives (pushed by another thread, see SDL_RegisterEvents);
  /// `data` is then its data1. Without a window only the wake-up ends the
  /// wait.
  std::optional<PictureEvent> NextEventOrWake(std::uint32_t wake, void*& data);

 private:
  struct Frames;
  SdlPictureOutput();
  std::string title_ = "dglplot";
  std::unique_ptr<Frames> frames_;
};

/// The largest whole factor by which a `width` x `height` picture fits
/// into `usable_width` x `usable_height`, at least 1.
int WholeScale(int width, int height, int usable_width, int usable_height);

}  // namespace bgi
