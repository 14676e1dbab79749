#include "draw/theme.h"

#include <gtest/gtest.h>

#include "draw/draw_layers.h"
#include "draw/draw_plot.h"

namespace draw {
namespace {

// Relative luminance 0..1 (sRGB weights, without gamma: enough to rank).
double Luminance(const bgi::Rgb& c) {
  return (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.0;
}

TEST(ThemeTest, DarkIsTheVgaPalette) {
  EXPECT_EQ(ThemePalette(Theme::Dark), bgi::kVgaPalette);
}

TEST(ThemeTest, LightDrawsEveryPictureColourDarkOnWhite) {
  const bgi::Palette& light = ThemePalette(Theme::Light);
  EXPECT_EQ(light[0], (bgi::Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(light[kGridColour], (bgi::Rgb{0, 0, 0}));
  std::vector<std::uint8_t> drawn = {kGridColour, kCurveColour, kFieldColour};
  for (int k = 0; k < kAddedCurveColourCount; ++k) {
    drawn.push_back(AddedCurveColour(k));
  }
  for (std::uint8_t colour : drawn) {
    SCOPED_TRACE(static_cast<int>(colour));
    // Yellow on white has about 0.93; these stay well below.
    EXPECT_LT(Luminance(light[colour]), 0.55);
  }
}

}  // namespace
}  // namespace draw
