#include "draw/theme.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "draw/draw_layers.h"
#include "draw/draw_plot.h"

namespace draw {
namespace {

// Relative luminance 0..1 (sRGB weights, without gamma: enough to rank).
double Luminance(const bgi::Rgb& c) {
  return (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.0;
}

// OKLab coordinates (L, a, b) of an sRGB colour.
std::array<double, 3> OkLab(const bgi::Rgb& c) {
  auto linear = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double r = linear(c.red);
  const double g = linear(c.green);
  const double b = linear(c.blue);
  const double l =
      std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m =
      std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s =
      std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double OkLabDistance(const bgi::Rgb& x, const bgi::Rgb& y) {
  const std::array<double, 3> p = OkLab(x);
  const std::array<double, 3> q = OkLab(y);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Two colours this far apart in OKLab (about four times the smallest
// difference the eye notices) are told apart at a glance, also as thin
// curves.
constexpr double kClearlyApart = 0.07;

// The 17 curves of a picture with 16 added solutions (the problem's and
// the added ones) differ clearly from each other and from everything else
// the picture shows: background, grid and texts, the slope field, and the
// explorer's crosshair.
TEST(ThemeTest, EveryCurveColourStandsApartInBothThemes) {
  std::vector<std::uint8_t> curves = {kCurveColour};
  for (int k = 0; k < 16; ++k) {
    curves.push_back(AddedCurveColour(k));
  }
  const std::uint8_t others[] = {0, kGridColour, kFieldColour, 7};
  for (const Theme theme : {Theme::Dark, Theme::Light}) {
    const bgi::Palette& palette = ThemePalette(theme);
    for (std::size_t i = 0; i < curves.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "theme " << static_cast<int>(theme)
                                      << ", colour " << int{curves[i]});
      for (std::size_t j = i + 1; j < curves.size(); ++j) {
        EXPECT_GT(OkLabDistance(palette[curves[i]], palette[curves[j]]),
                  kClearlyApart)
            << "colour " << int{curves[j]};
      }
      for (const std::uint8_t other : others) {
        EXPECT_GT(OkLabDistance(palette[curves[i]], palette[other]),
                  kClearlyApart)
            << "colour " << int{other};
      }
    }
  }
}

// The isoclines' two colours differ from each other and from what they are
// drawn with: background, grid and texts, the field, the problem's curve
// and the known solution's grey.
TEST(ThemeTest, IsoclineColoursStandApartInBothThemes) {
  const std::uint8_t others[] = {0,
                                 kGridColour,
                                 kFieldColour,
                                 kCurveColour,
                                 kKnownSolutionColour,
                                 kIsoclineColour};
  for (const Theme theme : {Theme::Dark, Theme::Light}) {
    const bgi::Palette& palette = ThemePalette(theme);
    for (const std::uint8_t isocline : {kNullIsoclineColour, kIsoclineColour}) {
      SCOPED_TRACE(testing::Message() << "theme " << static_cast<int>(theme)
                                      << ", colour " << int{isocline});
      for (const std::uint8_t other : others) {
        if (other != isocline) {
          EXPECT_GT(OkLabDistance(palette[isocline], palette[other]),
                    kClearlyApart)
              << "colour " << int{other};
        }
      }
    }
  }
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
