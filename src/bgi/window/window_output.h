#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bgi/picture_output.h"

namespace bgi {

class TerminalKeys;

/// The picture in a desktop window that another process shows: the program
/// started again as the picture window host (see kPictureWindowOption),
/// which alone loads SDL and talks to the X or Wayland server. Frames go to
/// it over a socket, keys and clicks come back. Whatever happens to the
/// window (closed by the user, destroyed from outside, the X connection
/// lost, the host crashing), this process only sees the socket close: the
/// showing ends and the program goes on.
class WindowPictureOutput : public PictureOutput {
 public:
  /// Starts `host` (program path and arguments) and waits until it has
  /// reached the display. Nothing when it cannot start or reports a
  /// failure (no display, no SDL); the reason is then in `error`.
  static std::unique_ptr<WindowPictureOutput> Open(
      const std::vector<std::string>& host,
      std::string title,
      std::string* error = nullptr);
  ~WindowPictureOutput() override;
  WindowPictureOutput(const WindowPictureOutput&) = delete;
  WindowPictureOutput& operator=(const WindowPictureOutput&) = delete;

  /// Also takes the keys typed on the terminal `fd` (borrowed; the terminal
  /// the program was started from) while frames are shown: from the first
  /// frame to EndFrames that terminal is in raw input mode without echo
  /// (see TerminalKeys), and its keys come from NextEvent as the window's
  /// do. Nothing changes when `fd` is not a terminal (a pipe, a file).
  void TakeKeysFrom(int fd) { key_fd_ = fd; }

  /// Opens the window, shows `picture` until Esc or the window's closing,
  /// and closes it. WindowClosed when the window was lost.
  std::optional<PictureFailure> Show(const Framebuffer& picture) override;
  /// The window takes no terminal, but the caller suspends its desktop all
  /// the same, as for every picture.
  bool UsesTerminal() const override { return true; }

  /// Opens the window at the first frame and replaces its picture later;
  /// WindowClosed when the window is gone.
  std::optional<PictureFailure> ShowFrame(const Framebuffer& picture) override;
  /// Keys (of the window, and of the terminal given to TakeKeysFrom), left
  /// clicks (at picture pixels), and Closed when the user closed the window
  /// or it was lost (then WindowLost() is true).
  PictureEvent NextEvent() override;
  /// Closes the window, ends the host and gives the terminal its mode back.
  void EndFrames() override;

  /// True when the window went away other than by the user's closing it.
  bool WindowLost() const { return lost_; }
  /// WindowClosed when the window was lost.
  std::optional<PictureFailure> LostReason() const override;
  /// The host's process id, for tests; -1 after EndFrames.
  pid_t HostPid() const { return pid_; }

 private:
  WindowPictureOutput(int socket, pid_t pid, std::string title);
  void Stop();
  // Marks the window closed (`lost`: not by the user).
  void Close(bool lost);
  // Waits for the host's next message or the terminal's next keys; the
  // message, or nothing when keys were queued or the host is gone (then
  // closed_ is set).
  std::optional<PictureEvent> WaitForEvent();

  int socket_ = -1;
  pid_t pid_ = -1;
  std::string title_;
  bool title_sent_ = false;
  bool closed_ = false;
  bool lost_ = false;
  int key_fd_ = -1;
  std::unique_ptr<TerminalKeys> keys_;  // while frames are shown
  std::vector<PictureEvent> key_queue_;
  std::size_t key_next_ = 0;
};

/// The host command of this program: its own executable with
/// kPictureWindowOption.
std::vector<std::string> SelfPictureWindowHost();

}  // namespace bgi
