#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bgi {

/// One colour of the palette as 8-bit red, green and blue.
struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Colour numbers of a picture: the 16 VGA colours (0..15) and after them
/// kCurveColourCount colours for added curves (16..31).
inline constexpr int kPaletteSize = 32;
inline constexpr int kVgaColourCount = 16;
inline constexpr int kCurveColourCount = kPaletteSize - kVgaColourCount;
/// The first of the added curves' colour numbers.
inline constexpr std::uint8_t kFirstCurveColour = kVgaColourCount;

/// RGB of each colour number.
using Palette = std::array<Rgb, kPaletteSize>;

/// The screen's palette: the standard 16-colour VGA palette, then the added
/// curves' colours. Those are evenly spaced hues in OKLCH (22.5° apart,
/// starting at 20°), chroma 0.15 (less where sRGB cannot reach it), lightness
/// 0.57 and 0.77 by turns, so that each stands out on black and from the
/// others; listed in the order the curves take them (every seventh hue), so
/// that curves added one after the other differ most. Pictures that use only
/// the VGA colours are written exactly as before (PNG, sixel: only 16
/// entries; see UsedPaletteSize).
inline constexpr Palette kVgaPalette = {{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
    {0xC0, 0x4B, 0x51},  // 16: L 0.57, h  20.0
    {0x00, 0xD1, 0xB3},  // 17: L 0.77, h 177.5
    {0xAB, 0x50, 0x9A},  // 18: L 0.57, h 335.0
    {0x8F, 0xC8, 0x5E},  // 19: L 0.77, h 132.5
    {0x78, 0x64, 0xC8},  // 20: L 0.57, h 290.0
    {0xDD, 0xAD, 0x21},  // 21: L 0.77, h  87.5
    {0x00, 0x7D, 0xC5},  // 22: L 0.57, h 245.0
    {0xFF, 0x93, 0x68},  // 23: L 0.77, h  42.5
    {0x00, 0x88, 0x8E},  // 24: L 0.57, h 200.0
    {0xFF, 0x89, 0xB5},  // 25: L 0.77, h 357.5
    {0x00, 0x8F, 0x51},  // 26: L 0.57, h 155.0
    {0xD5, 0x96, 0xF8},  // 27: L 0.77, h 312.5
    {0x7C, 0x7D, 0x00},  // 28: L 0.57, h 110.0
    {0x94, 0xB1, 0xFF},  // 29: L 0.77, h 267.5
    {0xAA, 0x65, 0x00},  // 30: L 0.57, h  65.0
    {0x00, 0xC7, 0xF5},  // 31: L 0.77, h 222.5
}};

/// The colour number `colour` stands for: values beyond the palette are
/// taken modulo kPaletteSize.
constexpr std::uint8_t PaletteIndex(std::uint8_t colour) {
  return colour % kPaletteSize;
}

/// How many palette entries a picture of these pixels needs: 16 while it
/// uses only the VGA colours (so such pictures keep their exact bytes),
/// kPaletteSize otherwise.
inline int UsedPaletteSize(std::span<const std::uint8_t> pixels) {
  for (const std::uint8_t pixel : pixels) {
    if (PaletteIndex(pixel) >= kVgaColourCount) {
      return kPaletteSize;
    }
  }
  return kVgaColourCount;
}

/// The names of the 16 VGA colour numbers, as the screen's palette shows
/// them (a theme's palette may show other colours at the same numbers: the
/// light theme's 0 is white and its 15 black).
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kMagenta = 5;
inline constexpr std::uint8_t kBrown = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
/// Width and height of one character of the bitmap font, in pixels.
inline constexpr int kCharSize = 8;

/// A text written with OutTextXY, as the framebuffer recorded it: the top
/// left pixel of its first character on the picture, its CP437 bytes and
/// the colour it was drawn in.
struct DrawnText {
  int x;
  int y;
  std::uint8_t colour;
  std::string_view text;
};

/// A picture of palette indices (0..kPaletteSize − 1), black when made, with a
/// current drawing colour: the screen that the drawing operations paint on. It
/// knows nothing of how it is shown; back ends read the finished picture.
///
/// Every operation clips to the picture: pixels outside are silently dropped,
/// whatever the coordinates (any `int`, also far outside). Nothing allocates
/// after construction.
///
/// Besides the pixels it keeps a record of the texts written with OutTextXY,
/// so that a back end that shows text as characters (terminal cells) can
/// show them exactly, even where later pixels cross them.
class Framebuffer {
 public:
  /// At most this many texts, and this many bytes of them in all, are
  /// recorded; texts beyond that are drawn but not recorded.
  static constexpr int kMaxDrawnTexts = 64;
  static constexpr int kMaxDrawnTextBytes = 4096;

  /// A black picture of `width` × `height` pixels (both at least 1); the
  /// current colour is white.
  explicit Framebuffer(int width = kScreenWidth, int height = kScreenHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The largest column and row: Width() − 1 and Height() − 1.
  int GetMaxX() const { return width_ - 1; }
  int GetMaxY() const { return height_ - 1; }

  /// The colour used by Line, Rectangle and OutTextXY; starts at 15.
  /// Values beyond the palette are taken modulo kPaletteSize.
  void SetColour(std::uint8_t colour) { colour_ = PaletteIndex(colour); }
  std::uint8_t GetColour() const { return colour_; }

  /// Paints the whole picture in `colour` and forgets the recorded texts;
  /// the current colour stays.
  void Clear(std::uint8_t colour = kBlack);

  /// Sets one pixel to `colour` (modulo kPaletteSize); outside the picture
  /// nothing.
  void PutPixel(int x, int y, std::uint8_t colour);
  /// The colour of one pixel; 0 outside the picture.
  std::uint8_t GetPixel(int x, int y) const;

  /// A solid line one pixel wide in the current colour, both end points
  /// included. Along the longer direction every column (or row) gets one
  /// pixel, the one nearest to the ideal line; an exact tie goes to the pixel
  /// farther from (x1, y1). Costs O(visible length), not O(length).
  void Line(int x1, int y1, int x2, int y2);

  /// The outline of the rectangle with corners (left, top) and
  /// (right, bottom): four lines in the current colour.
  void Rectangle(int left, int top, int right, int bottom);

  /// Fills the rectangle with corners (left, top) and (right, bottom) in
  /// the current colour. The characters of recorded texts that lie wholly
  /// inside it are painted over and so forgotten; the rest of such a text
  /// stays recorded (in two parts when the bar covers its middle).
  void Bar(int left, int top, int right, int bottom);

  /// Writes CP437 `text` with the 8 × 8 bitmap font in the current colour,
  /// left to right, the first character's top-left pixel at (x, y), 8 pixels
  /// per character. Only the glyphs' set pixels are painted; the background
  /// stays. The characters that reach the picture (at least partly) are
  /// recorded, while the record has room.
  void OutTextXY(int x, int y, std::string_view text);

  /// The recorded texts in drawing order: only the characters of each that
  /// lie at least partly on the picture, and no empty text. The views point
  /// into the framebuffer and stay valid until its next OutTextXY or Clear.
  std::vector<DrawnText> DrawnTexts() const;

  /// The pixels, row by row from the top, Width() per row.
  std::span<const std::uint8_t> Pixels() const { return pixels_; }

  /// Same size and same pixels (neither the current colour nor the recorded
  /// texts are compared).
  friend bool operator==(const Framebuffer& a, const Framebuffer& b) {
    return a.width_ == b.width_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_;
  int height_;
  std::uint8_t colour_ = kWhite;
  std::vector<std::uint8_t> pixels_;

  // Recorded texts in fixed storage, so that drawing never allocates and a
  // copy keeps the record.
  struct TextRecord {
    int x;
    int y;
    std::uint16_t start;
    std::uint16_t length;
    std::uint8_t colour;
  };
  void RecordText(int x, int y, std::string_view text);
  void ForgetCoveredCharacters(int x0, int y0, int x1, int y1);
  std::array<TextRecord, kMaxDrawnTexts> text_records_{};
  std::array<char, kMaxDrawnTextBytes> text_bytes_{};
  int text_count_ = 0;
  int text_bytes_used_ = 0;
};

}  // namespace bgi
