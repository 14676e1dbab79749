/*
 * Tests the PNG code through real files in a temporary directory: the encoded bytes, the round
 * trip through ReadPng, the palette size, the failure values and the golden comparison. Most tests
 * draw a sample picture, encode it and read it back, expecting the same palette indices. A few
 * look at raw PNG bytes, because a round trip alone would not show the bit depth or the palette
 * length.
 */
#include "bgi/png/png_image.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "bgi/png/golden.h"
#include "bgi/png/png_output.h"

namespace bgi {
namespace {

namespace fs = std::filesystem;

// Every colour once, a line and some text.
Framebuffer SamplePicture() {
  Framebuffer picture;
  for (int colour = 0; colour < 16; ++colour) {
    picture.PutPixel(10 + colour, 10, static_cast<std::uint8_t>(colour));
  }
  picture.Line(0, 0, 639, 479);
  picture.SetColour(kYellow);
  picture.OutTextXY(100, 100, "dy/dx = cos(x)*y");
  return picture;
}

// Gives each test a fresh directory and removes it afterwards with everything in it. The process
// id in its name keeps test programs running at the same time apart.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("bgi_png_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const {
    return (dir_ / name).string();
  }

  fs::path dir_;
};

TEST_F(PngTest, WritesAPaletteImageThatReadsBackUnchanged) {
  const Framebuffer picture = SamplePicture();
  const std::string path = PathOf("sample.png");
  ASSERT_EQ(WritePng(picture, path), std::nullopt);

  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4), so
  // 33 bytes come before any other chunk. Width and height fill bytes 16 to 23, which puts the bit
  // depth at 24 and the colour type at 25.
  ASSERT_GT(bytes.size(), 33u);
  // Byte 0 of the signature is not a letter; the name follows it.
  EXPECT_EQ(std::string(bytes.data() + 1, 3), "PNG");
  EXPECT_EQ(bytes[24], 4) << "bit depth";
  EXPECT_EQ(bytes[25], 3) << "colour type: palette";

  std::string error;
  const std::optional<Framebuffer> read = ReadPng(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(*read == picture);
}

TEST_F(PngTest, AnotherPaletteColoursTheSameIndices) {
  // The VGA palette backwards: index i shows as VGA colour 15 - i.
  Palette reversed = kVgaPalette;
  for (std::size_t i = 0; i < kVgaColourCount; ++i) {
    reversed[i] = kVgaPalette[kVgaColourCount - 1 - i];
  }
  const Framebuffer picture = SamplePicture();
  const std::vector<std::uint8_t> bytes = EncodePng(picture, reversed);
  const std::string path = PathOf("reversed.png");
  {
    // The inner scope closes the file, so that all bytes are written out before ReadPng opens it.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  // Read with the palette it was written with, the file gives back the original indices; read with
  // the VGA palette below, it gives the mirrored ones.
  const std::optional<Framebuffer> as_indices = ReadPng(path, error, reversed);
  ASSERT_TRUE(as_indices) << error;
  EXPECT_TRUE(*as_indices == picture);
  const std::optional<Framebuffer> as_vga = ReadPng(path, error);
  ASSERT_TRUE(as_vga) << error;
  // SamplePicture puts colour 0 at x = 10 and colour 15 at x = 25. Reversed, index 0 is stored as
  // VGA colour 15 (white) and index 15 as VGA colour 0 (black).
  EXPECT_EQ(as_vga->GetPixel(10, 10), kWhite);
  EXPECT_EQ(as_vga->GetPixel(25, 10), kBlack);
}

// The number of palette entries the PNG's PLTE chunk holds.
int PaletteEntries(const std::vector<std::uint8_t>& png) {
  const std::string bytes(png.begin(), png.end());
  const std::size_t plte = bytes.find("PLTE");
  if (plte == std::string::npos || plte < 4) {
    return 0;
  }
  // A chunk's length is the four big-endian bytes before its type. The low two are enough, as a
  // palette has at most 256 entries, or 768 bytes. For 16 entries they are 0 and 48, and 48 / 3 =
  // 16.
  const int length = png[plte - 2] << 8 | png[plte - 1];
  return length / 3;
}

// Only a picture that uses an added curve's colour needs the longer
// palette; any other keeps the 16 entries (and so its bytes).
TEST_F(PngTest, CurveColoursWidenThePaletteOnlyWhenUsed) {
  Framebuffer picture = SamplePicture();
  EXPECT_EQ(PaletteEntries(EncodePng(picture)), kVgaColourCount);
  for (int k = 0; k < kCurveColourCount; ++k) {
    picture.PutPixel(10 + k, 20,
                     static_cast<std::uint8_t>(kFirstCurveColour + k));
  }
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  EXPECT_EQ(PaletteEntries(bytes), kPaletteSize);
  const std::string path = PathOf("curves.png");
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  const std::optional<Framebuffer> read = ReadPng(path, error);
  ASSERT_TRUE(read) << error;
  // Holds only if no curve colour equals an earlier palette entry, since ReadPng returns the first
  // index of a colour.
  EXPECT_TRUE(*read == picture);
}

TEST_F(PngTest, SamePictureGivesTheSameBytes) {
  const std::vector<std::uint8_t> first = EncodePng(SamplePicture());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(EncodePng(SamplePicture()), first);
  // A blank picture must differ, or an encoder that ignored the pixels would pass.
  EXPECT_NE(EncodePng(Framebuffer()), first);
}

TEST_F(PngTest, FailuresComeBackAsValues) {
  // fopen creates no directories, so the missing parent gives ENOENT.
  EXPECT_EQ(WritePng(Framebuffer(), PathOf("missing/dir/x.png")),
            (PictureFailure{PictureFailure::Kind::FileNotWritten,
                            PathOf("missing/dir/x.png"), ENOENT}));
  PngFileOutput output(PathOf("missing/x.png"));
  EXPECT_TRUE(output.Show(Framebuffer()).has_value());
  EXPECT_FALSE(output.UsesTerminal());

  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // ReadPng runs.
  std::ofstream(PathOf("not.png")) << "hello";
  std::string error;
  EXPECT_FALSE(ReadPng(PathOf("not.png"), error));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves libpng's own wording open.
  EXPECT_EQ(error.rfind("cannot read " + PathOf("not.png") + ": ", 0), 0u)
      << error;
}

TEST_F(PngTest, GoldenMismatchWritesActualAndDiffPictures) {
  const std::string golden = PathOf("picture.png");
  Framebuffer expected(8, 4);
  expected.Line(0, 0, 7, 0);
  ASSERT_EQ(WritePng(expected, golden), std::nullopt);
  EXPECT_TRUE(MatchesGolden(expected, golden));

  ::setenv("DGLPLOT_BINARY_DIR", dir_.c_str(), 1);
  Framebuffer actual = expected;
  // Row 3 is empty in the golden picture, so this is the single difference.
  actual.PutPixel(2, 3, kYellow);
  const ::testing::AssertionResult result = MatchesGolden(actual, golden);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message())
                .find("1 pixels differ, the first at (2, 3)"),
            std::string::npos)
      << result.message();
  EXPECT_NE(std::string(result.message()).find("UPDATE_GOLDEN=1"),
            std::string::npos);

  std::string error;
  const auto diff =
      ReadPng((dir_ / "golden" / "picture_diff.png").string(), error);
  ASSERT_TRUE(diff) << error;
  EXPECT_EQ(diff->GetPixel(2, 3), kLightRed);
  // (1, 0) lies on the line both pictures share and is dimmed to 8; (1, 1) is black in both and
  // stays black.
  EXPECT_EQ(diff->GetPixel(1, 0), 8);
  EXPECT_EQ(diff->GetPixel(1, 1), 0);
  const auto written =
      ReadPng((dir_ / "golden" / "picture_actual.png").string(), error);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(*written == actual);

  ::setenv("UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(MatchesGolden(actual, golden));
  ::unsetenv("UPDATE_GOLDEN");
  // With the variable gone this is a real comparison again, and it passes only because the update
  // replaced the golden file.
  EXPECT_TRUE(MatchesGolden(actual, golden));
}

}  // namespace
}  // namespace bgi
