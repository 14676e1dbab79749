#include "bgi/term/terminal_output.h"

#include <algorithm>

#include "bgi/term/kitty.h"
#include "bgi/term/resample.h"
#include "bgi/term/sixel.h"
#include "bgi/term/terminal_io.h"

namespace bgi {

namespace {

constexpr int kImageId = 6480;
// Cell size assumed when the terminal does not tell its pixel size.
constexpr Size kDefaultCell{8, 16};

// The pixel size of one cell: from the hint, from the terminal, or assumed.
Size CellPixels(const TerminalSize& size, PixelHint hint) {
  int width = hint.width > 0 ? hint.width : size.pixel_width;
  int height = hint.height > 0 ? hint.height : size.pixel_height;
  if (width <= 0 || height <= 0) {
    return kDefaultCell;
  }
  return {std::max(width / size.columns, 1), std::max(height / size.rows, 1)};
}

std::string Passthrough(std::string_view sequence, bool tmux) {
  return tmux ? WrapForTmux(sequence) : std::string(sequence);
}

}  // namespace

std::string WrapForTmux(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  for (char c : sequence) {
    if (c == '\x1b') {
      out += '\x1b';
    }
    out += c;
  }
  out += "\x1b\\";
  return out;
}

Size FitInCells(Size picture, int columns, int rows, Size cell) {
  const Size room{columns * cell.width, rows * cell.height};
  // Not by a whole factor: the terminal scales the image to the cells.
  const bool width_bound = static_cast<long>(room.width) * picture.height <=
                           static_cast<long>(room.height) * picture.width;
  if (width_bound) {
    const long height =
        static_cast<long>(room.width) * picture.height / picture.width;
    return {columns,
            std::clamp(static_cast<int>(height / cell.height), 1, rows)};
  }
  const long width =
      static_cast<long>(room.height) * picture.width / picture.height;
  return {std::clamp(static_cast<int>(width / cell.width), 1, columns), rows};
}

std::optional<std::string> TerminalPictureOutput::Write(
    std::string_view bytes) const {
  if (!WriteAll(out_fd_, bytes)) {
    return "Terminal nicht beschreibbar";
  }
  return std::nullopt;
}

std::optional<std::string> TerminalPictureOutput::BeginPicture() const {
  return Write("\x1b[0m\x1b[?25l\x1b[2J\x1b[H");
}

void TerminalPictureOutput::EndPicture() const {
  (void)Write("\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
}

std::optional<std::string> CellPictureOutput::Show(const Framebuffer& picture) {
  const TerminalSize size = GetTerminalSize(out_fd_);
  const CellGrid grid = RenderCells(ViewOf(picture), PictureTexts(picture),
                                    {size.columns, size.rows}, style_);
  if (auto error = BeginPicture()) {
    return error;
  }
  if (auto error = Write(CellGridAnsi(grid))) {
    EndPicture();
    return error;
  }
  WaitForEscape(in_fd_);
  EndPicture();
  return std::nullopt;
}

std::optional<std::string> KittyPictureOutput::Show(
    const Framebuffer& picture) {
  const TerminalSize size = GetTerminalSize(out_fd_);
  const Size cells =
      FitInCells({picture.Width(), picture.Height()}, size.columns, size.rows,
                 CellPixels(size, hint_));
  std::string out;
  for (const std::string& command :
       EncodeKitty(ViewOf(picture), {kImageId, cells.width, cells.height})) {
    out += Passthrough(command, tmux_);
  }
  if (auto error = BeginPicture()) {
    return error;
  }
  if (auto error = Write(out)) {
    EndPicture();
    return error;
  }
  WaitForEscape(in_fd_);
  (void)Write(Passthrough(KittyDelete(kImageId), tmux_));
  EndPicture();
  return std::nullopt;
}

std::optional<std::string> SixelPictureOutput::Show(
    const Framebuffer& picture) {
  const TerminalSize size = GetTerminalSize(out_fd_);
  const Size cell = CellPixels(size, hint_);
  // One row is left free: a sixel image that reaches the last row would
  // scroll the screen.
  const Size room{size.columns * cell.width,
                  std::max(size.rows - 1, 1) * cell.height};
  const Size fit = FitPicture({picture.Width(), picture.Height()}, room);
  const std::vector<std::uint8_t> pixels = Resample(ViewOf(picture), fit);
  const IndexedView scaled{fit.width, fit.height, pixels.data(),
                           kVgaPalette.data()};
  const std::string sixel = Passthrough(EncodeSixel(scaled), tmux_);
  if (auto error = BeginPicture()) {
    return error;
  }
  if (auto error = Write(sixel)) {
    EndPicture();
    return error;
  }
  WaitForEscape(in_fd_);
  EndPicture();
  return std::nullopt;
}

}  // namespace bgi
