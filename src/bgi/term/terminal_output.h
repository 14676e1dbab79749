#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bgi/picture_output.h"
#include "bgi/term/cells.h"
#include "bgi/term/key_parser.h"
#include "bgi/term/terminal_io.h"

namespace bgi {

/// Wraps one escape sequence for tmux's pass-through (DCS tmux; ... ST with
/// every ESC doubled), so that tmux hands it to the outer terminal. Needs
/// "set -g allow-passthrough on" in tmux 3.3 and later.
std::string WrapForTmux(std::string_view sequence);

/// Where a shown picture lies on the terminal, to map a click on a cell to
/// a picture pixel: from the top left, `width` x `height` units, a cell
/// being `cell_width` x `cell_height` of them (cells, or terminal pixels).
struct Placement {
  double width = 1.0;
  double height = 1.0;
  double cell_width = 1.0;
  double cell_height = 1.0;
};

/// The picture pixel under the middle of cell (`column`, `row`), counted
/// from 1, for a `picture`-sized picture placed as `placement`; nothing
/// when the cell lies outside the picture.
std::optional<std::pair<int, int>> CellToPixel(const Placement& placement,
                                               Size picture,
                                               int column,
                                               int row);

/// Common part of the outputs that draw into the text terminal: they write
/// to `out_fd`, read keys (and SGR mouse reports) on `in_fd` and clear the
/// screen afterwards so the caller can redraw its desktop. The descriptors
/// are borrowed.
class TerminalPictureOutput : public PictureOutput {
 public:
  TerminalPictureOutput(int in_fd, int out_fd)
      : in_fd_(in_fd), out_fd_(out_fd) {}
  ~TerminalPictureOutput() override;
  bool UsesTerminal() const override { return true; }

  std::optional<PictureFailure> Show(const Framebuffer& picture) override;

  /// The first frame clears the screen and turns on mouse reports (SGR
  /// 1006); later frames are drawn over it from the top left.
  std::optional<PictureFailure> ShowFrame(const Framebuffer& picture) override;
  /// Keys and left clicks, and Resize when the terminal's size changed
  /// (checked a few times a second while no key comes).
  PictureEvent NextEvent() override;
  void EndFrames() override;

 protected:
  /// The bytes that draw `picture` with the cursor at the top left, for a
  /// terminal of `size`; sets `placement` to where it lands.
  virtual std::string DrawBytes(const Framebuffer& picture,
                                const TerminalSize& size,
                                Placement& placement) = 0;
  /// The bytes that remove the picture before the screen is cleared.
  virtual std::string EraseBytes() const { return {}; }

  /// Writes `bytes`; a reason for the user when the terminal fails.
  std::optional<PictureFailure> Write(std::string_view bytes) const;
  /// Hides the cursor and clears the screen, cursor at the top left.
  std::optional<PictureFailure> BeginPicture() const;
  /// Clears the screen again and shows the cursor.
  void EndPicture() const;

  int in_fd_;
  int out_fd_;

 private:
  // Restores the terminal: mouse reports off, input mode back, screen
  // cleared.
  void Finish();

  bool showing_ = false;
  std::unique_ptr<RawInput> raw_;
  TerminalKeyParser parser_;
  std::vector<PictureEvent> queue_;
  std::size_t queue_next_ = 0;
  TerminalSize size_;
  Placement placement_;
  Size picture_size_;
};

/// The picture in Unicode cells (braille dots or half blocks, texts as
/// characters, 16 colours): works in any terminal, tmux included.
class CellPictureOutput : public TerminalPictureOutput {
 public:
  CellPictureOutput(int in_fd, int out_fd, CellStyle style)
      : TerminalPictureOutput(in_fd, out_fd), style_(style) {}

 protected:
  std::string DrawBytes(const Framebuffer& picture,
                        const TerminalSize& size,
                        Placement& placement) override;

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

 protected:
  std::string DrawBytes(const Framebuffer& picture,
                        const TerminalSize& size,
                        Placement& placement) override;
  std::string EraseBytes() const override;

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

 protected:
  std::string DrawBytes(const Framebuffer& picture,
                        const TerminalSize& size,
                        Placement& placement) override;

 private:
  bool tmux_;
  PixelHint hint_;
};

/// The size in cells of a `picture`-shaped area that fits into `columns` x
/// `rows` cells of `cell` pixels each, as large as possible.
Size FitInCells(Size picture, int columns, int rows, Size cell);

}  // namespace bgi
