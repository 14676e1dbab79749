#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "bgi/term/indexed_view.h"
#include "bgi/term/resample.h"

namespace bgi {

/// A text drawn on the picture: its top left pixel, its characters as UTF-8
/// (8 pixels wide each) and its palette colour.
struct PictureText {
  int x = 0;
  int y = 0;
  std::string text;
  std::uint8_t colour = kWhite;
};

/// The texts that `picture` recorded from its OutTextXY calls, in drawing
/// order, converted from CP437 to UTF-8.
std::vector<PictureText> PictureTexts(const Framebuffer& picture);

/// How lines and dots are drawn in cells.
enum class CellStyle {
  Braille,    ///< 2 x 4 dots per cell, one colour per cell
  HalfBlock,  ///< 1 x 2 blocks per cell, two colours per cell (any font)
};

/// One terminal cell: a character with palette foreground and background.
struct Cell {
  char32_t character = U' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

/// A picture in terminal cells, row by row.
struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;

  Cell& At(int column, int row) { return cells[row * columns + column]; }
  const Cell& At(int column, int row) const {
    return cells[row * columns + column];
  }
};

/// The picture scaled into `size` cells (the whole area, stretched): lines,
/// dots and curve as braille dots or half blocks, and the texts as real
/// characters at their places, one cell each from the cell nearest to the
/// text's left edge, in the row of the glyphs' middle. A text that would
/// pass the grid's right edge moves left until it ends there (one longer
/// than the grid is cut to end in "…"). Texts do not hide each other: taken
/// from the lowest up, a text that meets one already placed in its row moves
/// up a row until it is free (the band's two lines, closer than a row, so
/// take two rows); only in the top row, or drawn again at the same place, a
/// later text overwrites an earlier one. The pixels under the texts are left
/// out of the dots, so a text stays readable where a line or the curve
/// crosses it. A cell that holds any pixel of
/// colour 14 is drawn in 14, so a yellow curve stays yellow wherever it
/// crosses white lines.
CellGrid RenderCells(const IndexedView& view,
                     std::span<const PictureText> texts,
                     Size size,
                     CellStyle style);

/// The grid's characters as UTF-8 lines ending in '\n', without colours.
std::string CellGridText(const CellGrid& grid);

/// The grid as terminal output: each row placed with a cursor position
/// (starting at the screen's top left), colours as 16-colour SGR
/// attributes mapped from the VGA palette order (an added curve's colour as
/// the VGA colour nearest to it), attributes reset at the end.
std::string CellGridAnsi(const CellGrid& grid);

/// The code points of UTF-8 `text`; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace bgi
