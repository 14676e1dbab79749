#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bgi/picture_output.h"
#include "bgi/term/cells.h"

namespace bgi {

/// Wraps one escape sequence for tmux's pass-through (DCS tmux; ... ST with
/// every ESC doubled), so that tmux hands it to the outer terminal. Needs
/// "set -g allow-passthrough on" in tmux 3.3 and later.
std::string WrapForTmux(std::string_view sequence);

/// Common part of the outputs that draw into the text terminal: they write
/// to `out_fd`, wait for Esc on `in_fd` and clear the screen afterwards so
/// the caller can redraw its desktop. The descriptors are borrowed.
class TerminalPictureOutput : public PictureOutput {
 public:
  TerminalPictureOutput(int in_fd, int out_fd)
      : in_fd_(in_fd), out_fd_(out_fd) {}
  bool UsesTerminal() const override { return true; }

 protected:
  /// Writes `bytes`; a reason for the user when the terminal fails.
  std::optional<std::string> Write(std::string_view bytes) const;
  /// Hides the cursor and clears the screen, cursor at the top left.
  std::optional<std::string> BeginPicture() const;
  /// Clears the screen again and shows the cursor.
  void EndPicture() const;

  int in_fd_;
  int out_fd_;
};

/// The picture in Unicode cells (braille dots or half blocks, texts as
/// characters, 16 colours): works in any terminal, tmux included.
class CellPictureOutput : public TerminalPictureOutput {
 public:
  CellPictureOutput(int in_fd, int out_fd, CellStyle style)
      : TerminalPictureOutput(in_fd, out_fd), style_(style) {}
  std::optional<std::string> Show(const Framebuffer& picture) override;

 private:
  CellStyle style_;
};

/// Pixel size of the terminal's text area when known from the terminal
/// (0 = unknown); used to fit the picture and keep its aspect.
struct PixelHint {
  int width = 0;
  int height = 0;
};

/// The picture as real pixels with the kitty graphics protocol, scaled by
/// the terminal to the largest cell area of the same aspect that fits; the
/// image is deleted when Esc ends the wait.
class KittyPictureOutput : public TerminalPictureOutput {
 public:
  KittyPictureOutput(int in_fd, int out_fd, bool through_tmux, PixelHint hint)
      : TerminalPictureOutput(in_fd, out_fd),
        tmux_(through_tmux),
        hint_(hint) {}
  std::optional<std::string> Show(const Framebuffer& picture) override;

 private:
  bool tmux_;
  PixelHint hint_;
};

/// The picture as sixel graphics in 16 colours, scaled to fit the terminal
/// (by a whole factor when it is large enough).
class SixelPictureOutput : public TerminalPictureOutput {
 public:
  SixelPictureOutput(int in_fd, int out_fd, bool through_tmux, PixelHint hint)
      : TerminalPictureOutput(in_fd, out_fd),
        tmux_(through_tmux),
        hint_(hint) {}
  std::optional<std::string> Show(const Framebuffer& picture) override;

 private:
  bool tmux_;
  PixelHint hint_;
};

/// The size in cells of a `picture`-shaped area that fits into `columns` x
/// `rows` cells of `cell` pixels each, as large as possible.
Size FitInCells(Size picture, int columns, int rows, Size cell);

}  // namespace bgi
