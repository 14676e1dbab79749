#include "bgi/term/terminal_output.h"

#include <algorithm>

#include "bgi/term/kitty.h"
#include "bgi/term/resample.h"
#include "bgi/term/sixel.h"
#include "bgi/term/terminal_io.h"

namespace bgi {

namespace {

// Drawing and deleting must name the same image, so both use this id.
constexpr int kImageId = 6480;
// Cell size assumed when the terminal does not tell its pixel size.
constexpr Size kDefaultCell{8, 16};

// The pixel size of one cell: from the hint, from the terminal, or assumed.
Size CellPixels(const TerminalSize& size, PixelHint hint) {
  // Each dimension is chosen by itself, but if either stays unknown the assumed cell replaces
  // both. For example, 800 x 480 pixels on 80 x 24 cells give a cell of 10 x 20.
  int width = hint.width > 0 ? hint.width : size.pixel_width;
  int height = hint.height > 0 ? hint.height : size.pixel_height;
  if (width <= 0 || height <= 0) {
    return kDefaultCell;
  }
  // At least 1, because FitInCells divides by the cell size.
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
  // The closing ST is added after the loop, so its ESC stays single and ends the wrapper; a
  // doubled one would count as content.
  out += "\x1b\\";
  return out;
}

Size FitInCells(Size picture, int columns, int rows, Size cell) {
  const Size room{columns * cell.width, rows * cell.height};
  // Not by a whole factor: the terminal scales the image to the cells.
  const bool width_bound = static_cast<long>(room.width) * picture.height <=
                           static_cast<long>(room.height) * picture.width;
  // The products compare the two aspect ratios without division. A 640 x 480 picture in 80 x 24
  // cells of 8 x 16 has room for 640 x 384 pixels: 307200 > 245760, so the height binds, the width
  // is 384 * 640 / 480 = 512 pixels, and the result is 64 x 24 cells.
  if (width_bound) {
    const long height =
        static_cast<long>(room.width) * picture.height / picture.width;
    // Rounding down may give 0 for a very flat picture; the clamp keeps at least one row.
    return {columns,
            std::clamp(static_cast<int>(height / cell.height), 1, rows)};
  }
  const long width =
      static_cast<long>(room.height) * picture.width / picture.height;
  return {std::clamp(static_cast<int>(width / cell.width), 1, columns), rows};
}

std::optional<PictureFailure> TerminalPictureOutput::Write(
    std::string_view bytes) const {
  if (!WriteAll(out_fd_, bytes)) {
    return PictureFailure{PictureFailure::Kind::TerminalNotWritable, {}, 0};
  }
  return std::nullopt;
}

std::optional<PictureFailure> TerminalPictureOutput::BeginPicture() const {
  return Write("\x1b[0m\x1b[?25l\x1b[2J\x1b[H");
}

void TerminalPictureOutput::EndPicture() const {
  (void)Write("\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
}

std::optional<std::pair<int, int>> CellToPixel(const Placement& placement,
                                               Size picture,
                                               int column,
                                               int row) {
  // The half cell leads to the middle. With 80 x 24 cells over 160 x 96 pixels, cell (40, 12)
  // gives x = 39.5 and y = 11.5, hence pixel (79, 46).
  const double x = (column - 0.5) * placement.cell_width;
  const double y = (row - 0.5) * placement.cell_height;
  // Rejecting x and y at or beyond the placed size also keeps the scaled result below the
  // picture's width and height.
  if (column < 1 || row < 1 || x >= placement.width || y >= placement.height) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(x * picture.width / placement.width),
                   static_cast<int>(y * picture.height / placement.height)};
}

// Finish calls no virtual method, which matters here: the derived part of the object is already
// destroyed.
TerminalPictureOutput::~TerminalPictureOutput() {
  Finish();
}

std::optional<PictureFailure> TerminalPictureOutput::Show(
    const Framebuffer& picture) {
  // Needed only as an argument: Show takes no clicks, so the placement is dropped.
  Placement placement;
  const std::string bytes =
      DrawBytes(picture, GetTerminalSize(out_fd_), placement);
  if (auto error = BeginPicture()) {
    return error;
  }
  if (auto error = Write(bytes)) {
    EndPicture();
    return error;
  }
  WaitForEscape(in_fd_);
  // The image is removed before the screen is cleared; outputs without erase bytes skip the write.
  if (const std::string erase = EraseBytes(); !erase.empty()) {
    (void)Write(erase);
  }
  EndPicture();
  return std::nullopt;
}

std::optional<PictureFailure> TerminalPictureOutput::ShowFrame(
    const Framebuffer& picture) {
  const TerminalSize size = GetTerminalSize(out_fd_);
  const bool resized = size.columns != size_.columns ||
                       size.rows != size_.rows ||
                       size.pixel_width != size_.pixel_width ||
                       size.pixel_height != size_.pixel_height;
  size_ = size;
  picture_size_ = {picture.Width(), picture.Height()};
  std::string bytes;
  if (!showing_) {
    raw_ = std::make_unique<RawInput>(in_fd_);
    // Hide the cursor, clear, and report button presses and the motion of a
    // held button (drags) as SGR sequences.
    bytes = "\x1b[0m\x1b[?25l\x1b[2J\x1b[H\x1b[?1000h\x1b[?1002h\x1b[?1006h";
    showing_ = true;
  } else if (resized) {
    bytes = EraseBytes() + "\x1b[0m\x1b[2J\x1b[H";
  } else {
    bytes = "\x1b[H";  // drawn over the last frame: no flicker
  }
  bytes += DrawBytes(picture, size, placement_);
  if (auto error = Write(bytes)) {
    Finish();
    return error;
  }
  return std::nullopt;
}

PictureEvent TerminalPictureOutput::NextEvent() {
  // How long the rest of an escape sequence may take to follow its ESC, and
  // how often the terminal's size is looked at while no key comes.
  constexpr int kSequenceGapMs = 40;
  constexpr int kBegunSequenceGapMs = 300;
  constexpr int kResizeCheckMs = 200;
  for (;;) {
    while (queue_next_ < queue_.size()) {
      PictureEvent event = queue_[queue_next_++];
      if (event.kind != PictureEvent::Kind::Click &&
          event.kind != PictureEvent::Kind::Drag) {
        return event;
      }
      if (auto pixel =
              CellToPixel(placement_, picture_size_, event.x, event.y)) {
        event.x = pixel->first;
        event.y = pixel->second;
        return event;
      }
    }
    queue_.clear();
    queue_next_ = 0;
    char buffer[256];
    const int wait = parser_.InSequence() ? kBegunSequenceGapMs
                     : parser_.Pending()  ? kSequenceGapMs
                                          : kResizeCheckMs;
    const int n = ReadSome(in_fd_, buffer, sizeof buffer, wait);
    if (n < 0) {
      parser_.Flush(queue_);
      queue_.push_back({PictureEvent::Kind::Closed});
    } else if (n > 0) {
      parser_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)),
                   queue_);
    } else if (parser_.Pending()) {
      parser_.Flush(queue_);
    } else {
      const TerminalSize size = GetTerminalSize(out_fd_);
      if (size.columns != size_.columns || size.rows != size_.rows) {
        queue_.push_back({PictureEvent::Kind::Resize});
      }
    }
  }
}

void TerminalPictureOutput::EndFrames() {
  if (!showing_) {
    return;
  }
  (void)Write(EraseBytes());
  Finish();
}

void TerminalPictureOutput::Finish() {
  if (!showing_) {
    return;
  }
  showing_ = false;
  (void)Write("\x1b[?1006l\x1b[?1002l\x1b[?1000l");
  EndPicture();
  raw_.reset();
}

std::string CellPictureOutput::DrawBytes(const Framebuffer& picture,
                                         const TerminalSize& size,
                                         Placement& placement) {
  const CellGrid grid = RenderCells(ViewOf(picture), PictureTexts(picture),
                                    {size.columns, size.rows}, style_);
  // One unit is one cell here, so a click needs no knowledge of the terminal's pixels.
  placement = {static_cast<double>(grid.columns),
               static_cast<double>(grid.rows), 1.0, 1.0};
  return CellGridAnsi(grid);
}

std::string KittyPictureOutput::DrawBytes(const Framebuffer& picture,
                                          const TerminalSize& size,
                                          Placement& placement) {
  const Size cells =
      FitInCells({picture.Width(), picture.Height()}, size.columns, size.rows,
                 CellPixels(size, hint_));
  placement = {static_cast<double>(cells.width),
               static_cast<double>(cells.height), 1.0, 1.0};
  std::string out;
  // Every command is wrapped by itself, as WrapForTmux takes a single escape sequence.
  for (const std::string& command :
       EncodeKitty(ViewOf(picture), {kImageId, cells.width, cells.height})) {
    out += Passthrough(command, tmux_);
  }
  return out;
}

std::string KittyPictureOutput::EraseBytes() const {
  return Passthrough(KittyDelete(kImageId), tmux_);
}

std::string SixelPictureOutput::DrawBytes(const Framebuffer& picture,
                                          const TerminalSize& size,
                                          Placement& placement) {
  const Size cell = CellPixels(size, hint_);
  // One row is left free: a sixel image that reaches the last row would
  // scroll the screen.
  const Size room{size.columns * cell.width,
                  std::max(size.rows - 1, 1) * cell.height};
  const Size fit = FitPicture({picture.Width(), picture.Height()}, room);
  // Measured in terminal pixels, since the fitted image need not end at a cell border.
  placement = {static_cast<double>(fit.width), static_cast<double>(fit.height),
               static_cast<double>(cell.width),
               static_cast<double>(cell.height)};
  const std::vector<std::uint8_t> pixels = Resample(ViewOf(picture), fit);
  // The view points into pixels, which must therefore live until the encoding is done.
  const IndexedView scaled{fit.width, fit.height, pixels.data(),
                           kVgaPalette.data()};
  return Passthrough(EncodeSixel(scaled), tmux_);
}

}  // namespace bgi
