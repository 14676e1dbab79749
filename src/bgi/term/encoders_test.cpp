/*
 * Checks the sixel and kitty encoders by decoding their output and comparing it pixel by pixel
 * with the source picture, and checks the resampler against small results worked out by hand. The
 * sixel and Base64 decoders here know just enough of each format for these tests; zlib unpacks the
 * kitty payload. Both sixel tests draw on the same generated picture.
 */
#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bgi/term/kitty.h"
#include "bgi/term/resample.h"
#include "bgi/term/sixel.h"

namespace bgi {
namespace {

// A small picture with runs, single pixels and every colour, sized so that
// the last sixel band is incomplete (14 rows = 6 + 6 + 2).
std::vector<std::uint8_t> TestPixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t c = 0;
      // Tested before the diagonal, so pixel (3, 3) belongs to the run and the whole row has one
      // colour.
      if (y == 3) {
        c = 15;  // a long run
      } else if (x == y) {
        // The diagonal gives runs of length one that move by a column in each row.
        c = 14;
      } else if ((x * 7 + y * 3) % 11 == 0) {
        // Every eleventh pixel of a row is hit, shifted from row to row: in row 1 these are x = 9
        // and x = 20, with colours 10 and 5.
        c = static_cast<std::uint8_t>((x + y) % 16);
      }
      pixels[static_cast<size_t>(y) * width + x] = c;
    }
  }
  return pixels;
}

struct SixelImage {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // colour register, -1 where never painted
  // Percentages run from 0 to 100, so -1 marks a register that was never defined.
  std::vector<std::array<int, 3>> registers =
      std::vector<std::array<int, 3>>(256, {-1, -1, -1});
};

// Leaves `pos` on the first character that is not a digit. Callers pass ++pos to step over the
// separator in front of the number; without digits the result is 0.
int Number(const std::string& s, size_t& pos) {
  int value = 0;
  while (pos < s.size() && isdigit(static_cast<unsigned char>(s[pos]))) {
    value = value * 10 + (s[pos++] - '0');
  }
  return value;
}

// A minimal sixel decoder: DCS header, raster attributes, colour
// definitions (RGB percentages), colour selection, repeats, '$' and '-'.
SixelImage DecodeSixel(const std::string& s) {
  SixelImage image;
  size_t pos = s.find('q');
  EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
  EXPECT_NE(pos, std::string::npos);
  ++pos;
  int x = 0;
  int band = 0;
  int colour = 0;
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '\x1b') {
      EXPECT_EQ(s.substr(pos), "\x1b\\");
      break;
    }
    if (c == '"') {
      Number(s, ++pos);  // aspect numerator, then denominator
      Number(s, ++pos);
      image.width = Number(s, ++pos);
      image.height = Number(s, ++pos);
      // Starting from -1 makes unpainted pixels visible: the encoder has to paint colour 0 as
      // well, or the comparison with the source fails.
      image.pixels.assign(static_cast<size_t>(image.width) * image.height, -1);
      continue;
    }
    if (c == '#') {
      ++pos;
      colour = Number(s, pos);
      // "#15" alone selects a register, while "#15;2;r;g;b" also defines it; here both forms leave
      // it selected.
      if (pos < s.size() && s[pos] == ';') {
        EXPECT_EQ(Number(s, ++pos), 2);  // 2: RGB percentages
        for (int k = 0; k < 3; ++k) {
          image.registers[colour][k] = Number(s, ++pos);
        }
      }
      continue;
    }
    int repeat = 1;
    // The count applies to the one sixel that follows, read just below.
    if (c == '!') {
      ++pos;
      repeat = Number(s, pos);
    }
    const char sixel = s[pos++];
    if (sixel == '$') {
      // '$' goes back to the left edge of the same band, so that another colour can be laid over
      // it; '-' goes on to the next six rows.
      x = 0;
    } else if (sixel == '-') {
      x = 0;
      band += 6;
    } else {
      EXPECT_GE(sixel, 0x3F);
      EXPECT_LE(sixel, 0x7E);
      for (int r = 0; r < repeat; ++r, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          // Bit 0 is the top pixel of the band. Clear bits leave what earlier colours painted.
          // With 14 rows the last band reaches down to row 17, so its bits below the picture are
          // dropped.
          if (((sixel - 0x3F) >> bit & 1) && x < image.width &&
              band + bit < image.height) {
            image.pixels[static_cast<size_t>(band + bit) * image.width + x] =
                colour;
          }
        }
      }
    }
  }
  return image;
}

TEST(SixelTest, DecodesBackToThePicture) {
  const int width = 23;
  const int height = 14;
  const std::vector<std::uint8_t> pixels = TestPixels(width, height);
  const std::string sixel = EncodeSixel({width, height, pixels.data()});
  // In the first band colour 15 occurs only in row 3, which is bit 3: 0x3F + 8 is 'G', repeated
  // over the full width of 23.
  EXPECT_NE(sixel.find("#15!23G"), std::string::npos) << "runs are compressed";

  const SixelImage image = DecodeSixel(sixel);
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  for (int i = 0; i < width * height; ++i) {
    ASSERT_EQ(image.pixels[i], pixels[i]) << "pixel " << i;
  }
  // The registers hold the VGA palette as percentages.
  EXPECT_EQ(image.registers[14], (std::array<int, 3>{100, 100, 33}));
  EXPECT_EQ(image.registers[6], (std::array<int, 3>{67, 33, 0}));
  EXPECT_EQ(image.registers[0], (std::array<int, 3>{0, 0, 0}));
}

// The added curves' colours get registers of their own, but only in a
// picture that has them: the others keep their 16 registers and bytes.
TEST(SixelTest, CurveColoursGetRegistersOnlyWhenUsed) {
  const int width = 23;
  const int height = 14;
  std::vector<std::uint8_t> pixels = TestPixels(width, height);
  // The semicolon restricts the search to a definition of register 16.
  EXPECT_EQ(EncodeSixel({width, height, pixels.data()}).find("#16;"),
            std::string::npos);
  for (int k = 0; k < kCurveColourCount; ++k) {
    // Overwrites the start of the pixel data, one pixel for each added colour, so that every one
    // of them is used.
    pixels[static_cast<size_t>(k)] =
        static_cast<std::uint8_t>(kFirstCurveColour + k);
  }
  const SixelImage image =
      DecodeSixel(EncodeSixel({width, height, pixels.data()}));
  for (int i = 0; i < width * height; ++i) {
    ASSERT_EQ(image.pixels[i], pixels[i]) << "pixel " << i;
  }
  for (int colour = kFirstCurveColour; colour < kPaletteSize; ++colour) {
    SCOPED_TRACE(colour);
    // Percentages are rounded by adding 127 before the division: a component of 85 gives 8627 /
    // 255 = 33 and one of 170 gives 67.
    const Rgb& rgb = kVgaPalette[static_cast<size_t>(colour)];
    EXPECT_EQ(image.registers[colour],
              (std::array<int, 3>{(rgb.red * 100 + 127) / 255,
                                  (rgb.green * 100 + 127) / 255,
                                  (rgb.blue * 100 + 127) / 255}));
  }
}

std::string Base64Decode(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') {
      break;
    }
    // Old bits are never cleared; they run off the top of the unsigned value, and the mask below
    // takes just the wanted byte. For "Zg==" the digits 25 and 32 make 1632, and shifted right by
    // 4 that is 102, 'f'. The four bits left over are padding.
    value = value << 6 | static_cast<unsigned>(kDigits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(value >> bits & 0xFF);
    }
  }
  return out;
}

TEST(KittyTest, Base64MatchesKnownValues) {
  // The rows cover two, one and no padding characters. The last one gives its length explicitly,
  // because the string would otherwise end at its zero byte.
  const struct {
    std::string input;
    std::string expected;
  } rows[] = {{"", ""},
              {"f", "Zg=="},
              {"fo", "Zm8="},
              {"foo", "Zm9v"},
              {"foob", "Zm9vYg=="},
              {std::string("\0\xff", 2), "AP8="}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(Base64Encode(row.input), row.expected);
    EXPECT_EQ(Base64Decode(row.expected), row.input);
  }
}

TEST(KittyTest, PayloadDecodesToThePictureInRgb) {
  const int width = 160;  // large enough for several 4096-byte chunks
  const int height = 120;
  std::vector<std::uint8_t> pixels(width * height);
  unsigned seed = 12345;
  for (auto& p : pixels) {
    // Noise keeps zlib from shrinking the picture into a single chunk: 19200 pixels of 4 random
    // bits need about 9600 bytes, or 12800 Base64 characters. The bits are taken from position 16
    // up because the lowest bits of such a generator repeat after a few steps. The fixed seed
    // gives the same picture on each run.
    seed = seed * 1103515245 + 12345;
    p = static_cast<std::uint8_t>(seed >> 16 & 15);
  }
  const std::vector<std::string> commands =
      EncodeKitty({width, height, pixels.data()}, {7, 40, 15});
  ASSERT_GT(commands.size(), 1u);

  std::string payload;
  for (size_t i = 0; i < commands.size(); ++i) {
    const std::string& command = commands[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(command.rfind("\x1b_G", 0), 0u);
    ASSERT_EQ(command.substr(command.size() - 2), "\x1b\\");
    const size_t semicolon = command.find(';');
    // The keys lie between the three bytes of the opening and the semicolon; the chunk below
    // leaves out the two closing bytes.
    const std::string keys = command.substr(3, semicolon - 3);
    const std::string chunk =
        command.substr(semicolon + 1, command.size() - 2 - semicolon - 1);
    EXPECT_LE(chunk.size(), 4096u);
    if (i == 0) {
      // The first command alone describes the picture; the rest carry only m, which is 0 on the
      // last. q=2 silences the terminal's replies, which would otherwise arrive among the typed
      // keys.
      EXPECT_EQ(keys, "a=T,f=24,o=z,s=160,v=120,i=7,c=40,r=15,C=1,q=2,m=1");
    } else {
      EXPECT_EQ(keys, i + 1 == commands.size() ? "m=0" : "m=1");
    }
    payload += chunk;
  }
  const std::string compressed = Base64Decode(payload);
  std::string rgb(width * height * 3, '\0');
  // Goes in as the room available and comes back as the number of bytes unpacked, so the check
  // after the call finds a payload that is too short.
  uLongf size = rgb.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                       reinterpret_cast<const Bytef*>(compressed.data()),
                       compressed.size()),
            Z_OK);
  ASSERT_EQ(size, rgb.size());
  for (int i = 0; i < width * height; ++i) {
    const Rgb& expected = kVgaPalette[pixels[i]];
    ASSERT_EQ((Rgb{static_cast<std::uint8_t>(rgb[i * 3]),
                   static_cast<std::uint8_t>(rgb[i * 3 + 1]),
                   static_cast<std::uint8_t>(rgb[i * 3 + 2])}),
              expected)
        << "pixel " << i;
  }
  EXPECT_EQ(KittyDelete(7), "\x1b_Ga=d,d=I,i=7,q=2\x1b\\");
}

TEST(ResampleTest, FitsByWholeFactorsOrShrinks) {
  // Room for at least the full picture gives the largest whole factor that fits both ways: 1919 x
  // 1079 allows 2, not 3. Less room shrinks it in proportion: a height of 300 is 0.625 of 480, so
  // the width becomes 400. No room at all still gives one pixel.
  const struct {
    Size room;
    Size expected;
  } rows[] = {
      {{640, 480}, {640, 480}},  {{1919, 1079}, {1280, 960}},
      {{2000, 500}, {640, 480}}, {{800, 300}, {400, 300}},
      {{320, 1000}, {320, 240}}, {{0, 0}, {1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.room.width << "x" << row.room.height);
    EXPECT_EQ(FitPicture({640, 480}, row.room), row.expected);
  }
}

TEST(ResampleTest, ShrinkingKeepsThinLinesAndTheCurveColour) {
  // 8 x 8: a white one-pixel frame, one yellow pixel inside on the white
  // diagonal, halved to 4 x 4.
  std::vector<std::uint8_t> pixels(64, 0);
  for (int i = 0; i < 8; ++i) {
    pixels[i] = pixels[56 + i] = pixels[i * 8] = pixels[i * 8 + 7] = 15;
  }
  // Pixel (2, 3) falls into the 2 x 2 block that becomes (1, 1). The other three pixels there are
  // 0, so one yellow pixel must be enough to colour the block.
  pixels[3 * 8 + 2] = 14;
  const std::vector<std::uint8_t> small =
      Resample({8, 8, pixels.data()}, {4, 4});
  const std::vector<std::uint8_t> expected = {
      15, 15, 15, 15,  //
      15, 14, 0,  15,  //
      15, 0,  0,  15,  //
      15, 15, 15, 15,
  };
  EXPECT_EQ(small, expected);
  // Growing repeats every pixel as a block.
  const std::vector<std::uint8_t> big =
      Resample({8, 8, pixels.data()}, {16, 16});
  // Pixel (2, 3) grows to columns 4 and 5 of rows 6 and 7. This is the lower right corner of that
  // block, and the next line looks at the column just past it.
  EXPECT_EQ(big[(3 * 2 + 1) * 16 + 2 * 2 + 1], 14);
  EXPECT_EQ(big[(3 * 2 + 1) * 16 + 2 * 2 + 2], 0);
}

}  // namespace
}  // namespace bgi
