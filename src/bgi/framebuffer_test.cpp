#include "bgi/framebuffer.h"

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "bgi/font8x8.h"

namespace bgi {
namespace {

// The picture as text, one line per row: '.' for black, the colour as a
// hexadecimal digit otherwise.
std::string ToString(const Framebuffer& picture) {
  std::string text;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const int colour = picture.GetPixel(x, y);
      text += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    text += '\n';
  }
  return text;
}

int CountLit(const Framebuffer& picture) {
  int count = 0;
  for (const std::uint8_t pixel : picture.Pixels()) {
    count += pixel != 0 ? 1 : 0;
  }
  return count;
}

TEST(FramebufferTest, StartsBlackAt640x480WithWhiteAsCurrentColour) {
  const Framebuffer picture;
  EXPECT_EQ(picture.GetMaxX(), 639);
  EXPECT_EQ(picture.GetMaxY(), 479);
  EXPECT_EQ(picture.GetColour(), kWhite);
  EXPECT_EQ(CountLit(picture), 0);
  EXPECT_EQ(picture.Pixels().size(), 640u * 480u);
}

TEST(FramebufferTest, PutPixelClipsAndKeepsColourInPalette) {
  Framebuffer picture(4, 2);
  picture.PutPixel(0, 0, kYellow);
  picture.PutPixel(3, 1, kPaletteSize + 2);
  for (const auto& [x, y] : {std::pair{-1, 0},
                             {4, 0},
                             {0, -1},
                             {0, 2},
                             {INT_MIN, INT_MIN},
                             {INT_MAX, INT_MAX}}) {
    picture.PutPixel(x, y, kWhite);
    EXPECT_EQ(picture.GetPixel(x, y), 0);
  }
  EXPECT_EQ(ToString(picture), "E...\n...2\n");
}

TEST(FramebufferTest, LinesDrawBothEndsAndTheNearestPixels) {
  struct Row {
    const char* name;
    int x1, y1, x2, y2;
    const char* expected;
  };
  const Row rows[] = {
      {"horizontal", 1, 1, 6, 1, "........\n.FFFFFF.\n........\n........\n"},
      {"vertical upwards", 2, 3, 2, 0,
       "..F.....\n..F.....\n..F.....\n..F.....\n"},
      {"single point", 5, 2, 5, 2, "........\n........\n.....F..\n........\n"},
      {"diagonal", 0, 0, 3, 3, "F.......\n.F......\n..F.....\n...F....\n"},
      {"shallow, ties away from the start", 0, 0, 7, 3,
       "FF......\n..FF....\n....FF..\n......FF\n"},
      {"shallow, drawn backwards", 7, 3, 0, 0,
       "FF......\n..FF....\n....FF..\n......FF\n"},
      {"steep", 1, 0, 2, 3, ".F......\n.F......\n..F.....\n..F.....\n"},
      {"clipped at both ends", -4, 2, 20, 2,
       "........\n........\nFFFFFFFF\n........\n"},
      {"entirely outside", -5, -1, 20, -1,
       "........\n........\n........\n........\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Framebuffer picture(8, 4);
    picture.Line(row.x1, row.y1, row.x2, row.y2);
    EXPECT_EQ(ToString(picture), row.expected);
  }
}

TEST(FramebufferTest, ClippedLineKeepsItsSlope) {
  // The part inside must be the same pixels as in a picture big enough for
  // the whole line.
  Framebuffer small(8, 8);
  Framebuffer big(40, 40);
  small.Line(-10, -5, 25, 12);
  big.Line(-10 + 16, -5 + 16, 25 + 16, 12 + 16);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(small.GetPixel(x, y), big.GetPixel(x + 16, y + 16))
          << x << "," << y;
    }
  }
}

TEST(FramebufferTest, ExtremeCoordinatesNeitherHangNorOverflow) {
  Framebuffer picture;
  picture.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  picture.Line(INT_MIN, 5, INT_MAX, 5);
  picture.Line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
  picture.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  picture.OutTextXY(INT_MAX - 3, INT_MAX - 3, "xyz");
  picture.OutTextXY(INT_MIN, 0, std::string(100000, 'A'));
  EXPECT_EQ(picture.GetPixel(0, 5), kWhite);
  EXPECT_EQ(picture.GetPixel(639, 5), kWhite);
  EXPECT_EQ(picture.GetPixel(0, 0),
            kWhite);  // on the INT_MIN..INT_MAX diagonal
}

TEST(FramebufferTest, RectangleOfTheWholeScreenIsTheFrame) {
  Framebuffer picture;
  picture.Rectangle(0, 0, picture.GetMaxX(), picture.GetMaxY());
  for (const auto& [x, y] : {std::pair{0, 0},
                             {639, 0},
                             {0, 479},
                             {639, 479},
                             {320, 0},
                             {320, 479},
                             {0, 240},
                             {639, 240}}) {
    EXPECT_EQ(picture.GetPixel(x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(picture.GetPixel(1, 1), 0);
  EXPECT_EQ(CountLit(picture), 2 * 640 + 2 * 478);
}

TEST(FramebufferTest, LinesUseTheCurrentColour) {
  Framebuffer picture(4, 1);
  picture.SetColour(kYellow);
  picture.Line(0, 0, 1, 0);
  picture.SetColour(3);
  picture.OutTextXY(2, -7, "_");  // only the bottom row of '_' is on screen
  EXPECT_EQ(ToString(picture), "EE33\n");
}

TEST(FramebufferTest, TextPutsGlyphsTopLeftAtThePointOverTheBackground) {
  Framebuffer picture(17, 9);
  picture.Clear(1);
  picture.OutTextXY(1, 1, "A-");
  EXPECT_EQ(ToString(picture),
            "11111111111111111\n"
            "111FFF11111111111\n"
            "11FF1FF1111111111\n"
            "1FF111FF111111111\n"
            "1FFFFFFF11FFFFFF1\n"
            "1FF111FF111111111\n"
            "1FF111FF111111111\n"
            "1FF111FF111111111\n"
            "11111111111111111\n");
}

TEST(FramebufferTest, TextIsClippedCharacterByCharacter) {
  Framebuffer picture(8, 8);
  picture.OutTextXY(-4, 0, "\xDB\xDB");  // two full blocks, half visible
  EXPECT_EQ(CountLit(picture), 4 * 8 + 4 * 8);
  Framebuffer right(8, 8);
  right.OutTextXY(4, 0, "\xDB");
  EXPECT_EQ(CountLit(right), 4 * 8);
}

// The record as comparable rows: x, y, colour, text.
std::vector<std::tuple<int, int, int, std::string>> Record(
    const Framebuffer& picture) {
  std::vector<std::tuple<int, int, int, std::string>> rows;
  for (const DrawnText& text : picture.DrawnTexts()) {
    rows.emplace_back(text.x, text.y, text.colour, std::string(text.text));
  }
  return rows;
}

TEST(FramebufferTest, RecordsTheDrawnPartOfEachTextWithItsColour) {
  using Row = std::tuple<int, int, int, std::string>;
  Framebuffer picture(80, 40);
  picture.OutTextXY(10, 5, "Weiter mit <ESC>");  // cut after 9 characters
  picture.SetColour(kYellow);
  picture.OutTextXY(-12, 20, "dy/dx\x84");  // the first is off, "y" half
  picture.OutTextXY(72, 32, "xyz");         // only "x", with its top rows
  picture.OutTextXY(3, 36, "y");            // the bottom rows are cut
  // Nothing of these reaches the picture: they paint nothing and are not
  // recorded; neither is an empty text.
  picture.OutTextXY(80, 0, "x");
  picture.OutTextXY(-8, 0, "x");
  picture.OutTextXY(0, 40, "x");
  picture.OutTextXY(0, -8, "x");
  picture.OutTextXY(0, 0, "");
  picture.OutTextXY(INT_MIN, 0, "x");
  picture.OutTextXY(INT_MAX, 0, "x");
  EXPECT_EQ(Record(picture), (std::vector<Row>{
                                 {10, 5, kWhite, "Weiter mi"},
                                 {-4, 20, kYellow, "y/dx\x84"},
                                 {72, 32, kYellow, "x"},
                                 {3, 36, kYellow, "y"},
                             }));

  // Pixels over a text leave its record alone; a copy keeps the record;
  // equality looks at the pixels only.
  Framebuffer copy = picture;
  copy.PutPixel(12, 7, kYellow);
  EXPECT_EQ(Record(copy), Record(picture));
  Framebuffer plain(80, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      plain.PutPixel(x, y, picture.GetPixel(x, y));
    }
  }
  EXPECT_TRUE(plain == picture);
  EXPECT_TRUE(plain.DrawnTexts().empty());

  picture.Clear();
  EXPECT_TRUE(picture.DrawnTexts().empty());
  picture.OutTextXY(0, 0, "x");
  EXPECT_EQ(Record(picture), (std::vector<Row>{{0, 0, kYellow, "x"}}));
}

TEST(FramebufferTest, BarFillsClippedAndForgetsTheTextsItCovers) {
  using Row = std::tuple<int, int, int, std::string>;
  Framebuffer picture(80, 40);
  picture.OutTextXY(2, 2, "ab");    // wholly inside the bar below
  picture.OutTextXY(2, 20, "abc");  // rows below the bar: its record stays
  // Past the bar's right edge (31..): "de" lies in it, "f" (23..30) too,
  // "gh" stays.
  picture.OutTextXY(7, 10, "defgh");
  picture.SetColour(kLightRed);
  picture.Bar(30, 25, -5, 1);  // corners in any order, clipped at the left
  EXPECT_EQ(picture.GetPixel(0, 1), kLightRed);
  EXPECT_EQ(picture.GetPixel(30, 25), kLightRed);
  EXPECT_EQ(picture.GetPixel(31, 25), kBlack);
  EXPECT_EQ(picture.GetPixel(30, 26), kBlack);
  EXPECT_EQ(picture.GetPixel(0, 0), kBlack);
  EXPECT_EQ(Record(picture),
            (std::vector<Row>{{2, 20, kWhite, "abc"}, {31, 10, kWhite, "gh"}}));
  // A bar over a text's middle leaves its two ends: "a" (2..9) and
  // "c" (18..25) stay, "b" (10..17) goes.
  picture.Bar(10, 18, 17, 30);
  EXPECT_EQ(Record(picture), (std::vector<Row>{{2, 20, kWhite, "a"},
                                               {18, 20, kWhite, "c"},
                                               {31, 10, kWhite, "gh"}}));
  picture.Bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(picture.GetPixel(79, 39), kLightRed);
  EXPECT_TRUE(picture.DrawnTexts().empty());
}

TEST(FramebufferTest, TextsBeyondTheRecordsRoomAreDrawnButNotRecorded) {
  Framebuffer picture;
  // Texts of the longest drawable length (81 characters reach the picture)
  // fill the bytes first; then the count of texts is the bound.
  const std::string long_text(300, 'A');
  for (int i = 0; i < 60; ++i) {
    picture.OutTextXY(-4, i * 8, long_text);
  }
  const int long_texts = Framebuffer::kMaxDrawnTextBytes / 81;
  EXPECT_EQ(picture.DrawnTexts().size(), static_cast<std::size_t>(long_texts));
  for (int i = 0; i < 200; ++i) {
    picture.OutTextXY(0, 472, "B");
  }
  const std::vector<DrawnText> texts = picture.DrawnTexts();
  ASSERT_EQ(texts.size(),
            static_cast<std::size_t>(Framebuffer::kMaxDrawnTexts));
  EXPECT_EQ(texts.front().text, long_text.substr(0, 81));
  EXPECT_EQ(texts.back().text, "B");
  EXPECT_NE(picture.GetPixel(0, 59 * 8 + 1), kBlack);  // still drawn
}

TEST(Font8x8Test, EveryPrintableCodeHasAGlyph) {
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    const Glyph& glyph = GetGlyph(static_cast<std::uint8_t>(code));
    const bool blank = glyph == Glyph{};
    // Space and the no-break space are the only blank characters.
    EXPECT_EQ(blank, code == 0x20 || code == 0xFF);
  }
  EXPECT_EQ(GetGlyph(0), Glyph{});
}

TEST(Font8x8Test, MapsCp437ThroughUnicode) {
  // Code points whose glyphs are easy to tell: the full block, the lower
  // half block, the box-drawing horizontal, German umlauts differ from
  // their plain letters.
  EXPECT_EQ(GetGlyph(0xDB),
            Glyph({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(GetGlyph(0xDC), Glyph({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_NE(GetGlyph(0x84), GetGlyph('a'));  // ä
  EXPECT_NE(GetGlyph(0x94), GetGlyph('o'));  // ö
  EXPECT_NE(GetGlyph(0xE1), GetGlyph('B'));  // ß
  // The characters the console font lacks are drawn as our own glyphs,
  // all different.
  const int own[] = {0x9E, 0xA9, 0xEC, 0xEF, 0xF0};
  for (int a : own) {
    for (int b : own) {
      if (a != b) {
        EXPECT_NE(GetGlyph(static_cast<std::uint8_t>(a)),
                  GetGlyph(static_cast<std::uint8_t>(b)));
      }
    }
  }
}

}  // namespace
}  // namespace bgi
