#include "bgi/term/cells.h"

#include <algorithm>
#include <array>

#include "bgi/term/resample.h"
#include "charset/cp437.h"

namespace bgi {

namespace {

constexpr int kGlyphSize = 8;

// The picture with the pixels under every text set to 0, so that texts
// shown as characters do not also appear as blots of dots.
std::vector<std::uint8_t> WithoutTexts(const IndexedView& view,
                                       std::span<const PictureText> texts) {
  std::vector<std::uint8_t> pixels(
      view.pixels, view.pixels + static_cast<size_t>(view.width) * view.height);
  for (const PictureText& text : texts) {
    // Counted in code points, not bytes, since each character covers 8 pixels however long its
    // UTF-8 form is.
    const int length = static_cast<int>(DecodeUtf8(text.text).size());
    const int x0 = std::max(text.x, 0);
    // Clipped to the picture: two characters at x = -4 blank columns 0 to 11.
    const int x1 = std::min(text.x + length * kGlyphSize, view.width);
    const int y0 = std::max(text.y, 0);
    const int y1 = std::min(text.y + kGlyphSize, view.height);
    for (int y = y0; y < y1; ++y) {
      // A text wholly beside the picture has x1 below x0; max() makes that an empty range instead
      // of a reversed one.
      std::fill(pixels.begin() + y * view.width + x0,
                pixels.begin() + y * view.width + std::max(x0, x1), 0);
    }
  }
  return pixels;
}

// The colour of one cell from the colours of its dots (0 = unlit).
std::uint8_t CellColour(std::span<const std::uint8_t> dots) {
  std::array<int, kPaletteSize> count{};
  for (std::uint8_t dot : dots) {
    ++count[PaletteIndex(dot)];
  }
  return DominantColour(count, kLightGrey);
}

// Resampling to exactly 2 x 4 dots per cell gives each cell its own block: a grid of 80 x 25 reads
// 160 x 100 dots. In kBit the lowest row breaks the pattern of the other three because Unicode
// added dots 7 and 8 after the original six.
void DrawBraille(const IndexedView& masked, CellGrid& grid) {
  // Dot bit of column dx (0..1) and row dy (0..3) within a braille cell.
  static constexpr int kBit[4][2] = {
      {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const std::vector<std::uint8_t> dots =
      Resample(masked, {grid.columns * 2, grid.rows * 4});
  const int dot_width = grid.columns * 2;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      std::array<std::uint8_t, 8> colours{};
      int bits = 0;
      for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint8_t c =
              dots[(row * 4 + dy) * dot_width + column * 2 + dx];
          colours[dy * 2 + dx] = c;
          if (c != 0) {
            bits |= kBit[dy][dx];
          }
        }
      }
      Cell& cell = grid.At(column, row);
      cell.background = 0;
      // The braille block starts at U+2800 and the low eight bits say which dots are set: the two
      // top dots give 0x01 + 0x08, so U+2809. A cell without dots becomes a plain space.
      cell.character = bits == 0 ? U' ' : static_cast<char32_t>(0x2800 + bits);
      cell.foreground = CellColour(colours);
    }
  }
}

// The glyph's half takes the foreground and the other half the background, so both samples of a
// cell keep their own colour.
void DrawHalfBlocks(const IndexedView& masked, CellGrid& grid) {
  const std::vector<std::uint8_t> halves =
      Resample(masked, {grid.columns, grid.rows * 2});
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const std::uint8_t top = halves[(row * 2) * grid.columns + column];
      const std::uint8_t bottom = halves[(row * 2 + 1) * grid.columns + column];
      Cell& cell = grid.At(column, row);
      if (top == 0 && bottom == 0) {
        cell = {U' ', 7, 0};
      } else if (top == bottom) {
        cell = {U'\u2588', top, 0};
      } else if (top == 0) {
        cell = {U'\u2584', bottom, 0};
      } else {
        // This also covers an unlit bottom, which simply becomes background 0.
        cell = {U'\u2580', top, bottom};
      }
    }
  }
}

// Where a text goes in the grid, before texts are moved apart.
struct TextPlace {
  int row = 0;
  int column = 0;
  std::u32string characters;
};

// The row that holds the middle of the 8-pixel glyphs (the nearest row for
// a text cut at the top or bottom edge) and the column nearest to the text's
// left edge; a text that would pass the grid's right edge moves left until
// it ends there, and one longer than the grid is cut to end in "…".
TextPlace PlaceOf(const IndexedView& view,
                  const PictureText& text,
                  const CellGrid& grid) {
  TextPlace place;
  place.row = std::clamp((text.y + kGlyphSize / 2) * grid.rows / view.height, 0,
                         grid.rows - 1);
  place.column = (text.x * grid.columns * 2 + view.width) / (view.width * 2);
  place.characters = DecodeUtf8(text.text);
  const int length = static_cast<int>(place.characters.size());
  if (length > grid.columns) {
    place.characters.resize(static_cast<size_t>(grid.columns));
    place.characters.back() = U'\u2026';
    place.column = 0;
  } else if (place.column + length > grid.columns) {
    place.column = grid.columns - length;
  }
  return place;
}

bool Overlap(const TextPlace& a, const TextPlace& b) {
  return a.row == b.row &&
         a.column < b.column + static_cast<int>(b.characters.size()) &&
         b.column < a.column + static_cast<int>(a.characters.size());
}

void DrawTexts(const IndexedView& view,
               std::span<const PictureText> texts,
               CellGrid& grid) {
  std::vector<TextPlace> places;
  std::vector<size_t> order;
  for (size_t i = 0; i < texts.size(); ++i) {
    places.push_back(PlaceOf(view, texts[i], grid));
    if (texts[i].y > -kGlyphSize && texts[i].y < view.height) {
      order.push_back(i);
    }
  }
  // Texts closer than a row (the band's two lines) would share one row and
  // the later would hide the earlier: they are placed from the lowest up,
  // and one that meets a text already placed moves up a row until it is
  // free (in the top row it stays). A text drawn again at the same place
  // overwrites itself.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return texts[a].y > texts[b].y; });
  for (size_t k = 0; k < order.size(); ++k) {
    TextPlace& place = places[order[k]];
    const PictureText& text = texts[order[k]];
    bool moved = true;
    while (moved && place.row > 0) {
      moved = false;
      for (size_t j = 0; j < k; ++j) {
        const PictureText& other = texts[order[j]];
        const bool same_place = other.x == text.x && other.y == text.y;
        if (!same_place && Overlap(place, places[order[j]])) {
          --place.row;
          moved = true;
          break;
        }
      }
    }
  }
  for (size_t i : order) {
    const TextPlace& place = places[i];
    for (size_t c = 0; c < place.characters.size(); ++c) {
      const int column = place.column + static_cast<int>(c);
      if (column >= 0 && column < grid.columns) {
        grid.At(column, place.row) = {place.characters[c], texts[i].colour, 0};
      }
    }
  }
}

// ANSI colour number (0..15) of each VGA palette index.
constexpr std::array<int, 16> kAnsiOfVga = {0, 4,  2,  6,  1, 5,  3,  7,
                                            8, 12, 10, 14, 9, 13, 11, 15};

// The VGA colour (1..15) nearest in RGB to palette colour `colour`: a
// 16-colour terminal shows an added curve's colour as the nearest it has.
std::uint8_t NearestVga(std::uint8_t colour) {
  colour = PaletteIndex(colour);
  if (colour < kVgaColourCount) {
    return colour;
  }
  const Rgb& rgb = kVgaPalette[colour];
  std::uint8_t best = kWhite;
  // Larger than any possible distance (3 * 255 * 255 = 195075), so the first candidate always
  // replaces the start value. The search begins at 1, so an added colour never turns into black,
  // and on a tie the lower index stays.
  int best_distance = 1 << 30;
  for (std::uint8_t c = 1; c < kVgaColourCount; ++c) {
    const Rgb& vga = kVgaPalette[c];
    const int dr = rgb.red - vga.red;
    const int dg = rgb.green - vga.green;
    const int db = rgb.blue - vga.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = c;
      best_distance = distance;
    }
  }
  return best;
}

// The leading 0 clears earlier attributes, so each sequence stands by itself. Colour 14 on 0 maps
// to ANSI 11 on 0 and gives "0;93;40".
std::string Sgr(const Cell& cell) {
  const int fg = kAnsiOfVga[NearestVga(cell.foreground)];
  const int bg = kAnsiOfVga[NearestVga(cell.background)];
  return "\x1b[0;" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8) + ";" +
         std::to_string(bg < 8 ? 40 + bg : 100 + bg - 8) + "m";
}

}  // namespace

std::vector<PictureText> PictureTexts(const Framebuffer& picture) {
  std::vector<PictureText> texts;
  for (const DrawnText& drawn : picture.DrawnTexts()) {
    texts.push_back(
        {drawn.x, drawn.y, charset::Cp437ToUtf8(drawn.text), drawn.colour});
  }
  return texts;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes, read from the high bits of the first byte; -1 marks a byte
    // that cannot start a character.
    int extra = b < 0x80         ? 0
                : (b >> 5) == 6  ? 1
                : (b >> 4) == 14 ? 2
                : (b >> 3) == 30 ? 3
                                 : -1;
    char32_t c = extra == 0   ? b
                 : extra == 1 ? (b & 0x1F)
                 : extra == 2 ? (b & 0x0F)
                              : (b & 0x07);
    // A sequence cut off by the end of the text counts as malformed. For E2 96 88 the loop builds
    // 0x2, 0x96 and then 0x2588.
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      // Only one byte is skipped, so decoding picks up again at the next possible start: C3 41
      // gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out += c;
    i += extra + 1;
  }
  return out;
}

CellGrid RenderCells(const IndexedView& view,
                     std::span<const PictureText> texts,
                     Size size,
                     CellStyle style) {
  CellGrid grid;
  // At least one cell each way, or the clamp in DrawTexts would have an upper bound below its
  // lower one.
  grid.columns = std::max(size.width, 1);
  grid.rows = std::max(size.height, 1);
  grid.cells.assign(static_cast<size_t>(grid.columns) * grid.rows, Cell{});
  const std::vector<std::uint8_t> pixels = WithoutTexts(view, texts);
  const IndexedView masked{view.width, view.height, pixels.data(),
                           view.palette};
  if (style == CellStyle::Braille) {
    DrawBraille(masked, grid);
  } else {
    DrawHalfBlocks(masked, grid);
  }
  DrawTexts(view, texts, grid);
  return grid;
}

std::string CellGridText(const CellGrid& grid) {
  std::string out;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      charset::AppendUtf8(out, grid.At(column, row).character);
    }
    out += '\n';
  }
  return out;
}

std::string CellGridAnsi(const CellGrid& grid) {
  std::string out;
  for (int row = 0; row < grid.rows; ++row) {
    // Cursor positions count from 1. Placing each row this way needs no newline, which could
    // scroll the screen after the last row.
    out += "\x1b[" + std::to_string(row + 1) + ";1H";
    // Forgotten at each row, so every row starts with its own colours; within a row a sequence is
    // written only when a colour changes.
    const Cell* previous = nullptr;
    for (int column = 0; column < grid.columns; ++column) {
      const Cell& cell = grid.At(column, row);
      if (previous == nullptr || previous->foreground != cell.foreground ||
          previous->background != cell.background) {
        out += Sgr(cell);
      }
      previous = &cell;
      charset::AppendUtf8(out, cell.character);
    }
  }
  out += "\x1b[0m";
  return out;
}

}  // namespace bgi
