#pragma once

#include <array>
#include <cstdint>

#include "bgi/framebuffer.h"

namespace draw {

/// How the palette indices of a picture become colours.
enum class Theme {
  Dark,   ///< the screen's colours: black ground, white lines, yellow curve
  Light,  ///< for paper: white background, dark lines, texts and curves
};

/// The light theme: index 0 (the background) is white and 15 (lines, texts,
/// grid) black; the curve colour 14 is a dark red instead of yellow, and
/// the colours of the field and the added curves are darkened so that each
/// stands out on white. The added curves' colours (16..31) are the dark
/// theme's hues (OKLCH, 22.5° apart, here from 22°) at lightness 0.46 and
/// 0.62 by turns and chroma 0.11, in the same order of use: dark enough for
/// white paper, apart from the dark red curve and the sea-green field.
inline constexpr bgi::Palette kLightPalette = {{
    {0xFF, 0xFF, 0xFF},  //  0 background: white
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0x80, 0x00},  //  2 green
    {0x00, 0x80, 0x80},  //  3 cyan (slope field)
    {0xAA, 0x00, 0x00},  //  4 red
    {0x80, 0x00, 0x80},  //  5 magenta
    {0x80, 0x40, 0x00},  //  6 brown
    {0x60, 0x60, 0x60},  //  7 grey
    {0x90, 0x90, 0x90},  //  8 light grey
    {0x20, 0x40, 0xD0},  //  9 blue
    {0x00, 0x90, 0x30},  // 10 green
    {0x00, 0x60, 0xA0},  // 11 sea blue
    {0xE0, 0x40, 0x00},  // 12 orange
    {0xB0, 0x20, 0xB0},  // 13 purple
    {0x90, 0x00, 0x00},  // 14 the curve: dark red
    {0x00, 0x00, 0x00},  // 15 lines, texts and grid: black
    {0x8B, 0x3B, 0x3B},  // 16: L 0.46, h  22.0
    {0x11, 0x9B, 0x88},  // 17: L 0.62, h 179.5
    {0x7D, 0x3D, 0x6E},  // 18: L 0.46, h 337.0
    {0x69, 0x95, 0x4E},  // 19: L 0.62, h 134.5
    {0x5A, 0x4A, 0x90},  // 20: L 0.46, h 292.0
    {0xA0, 0x82, 0x2A},  // 21: L 0.62, h  89.5
    {0x15, 0x5C, 0x91},  // 22: L 0.46, h 247.0
    {0xBD, 0x6F, 0x4C},  // 23: L 0.62, h  44.5
    {0x00, 0x65, 0x6B},  // 24: L 0.46, h 202.0
    {0xBB, 0x68, 0x84},  // 25: L 0.62, h 359.5
    {0x00, 0x6A, 0x3E},  // 26: L 0.46, h 157.0
    {0x9F, 0x71, 0xB4},  // 27: L 0.62, h 314.5
    {0x5A, 0x5D, 0x00},  // 28: L 0.46, h 112.0
    {0x6C, 0x82, 0xC9},  // 29: L 0.62, h 269.5
    {0x7D, 0x4B, 0x00},  // 30: L 0.46, h  67.0
    {0x1E, 0x93, 0xB7},  // 31: L 0.62, h 224.5
}};

/// The background's colour number: black on the screen, white in the light
/// theme.
inline constexpr std::uint8_t kBackgroundColour = bgi::kBlack;
/// The colour number of lines, texts and the grid: white on the screen,
/// black in the light theme.
inline constexpr std::uint8_t kForegroundColour = bgi::kWhite;

/// The palette of `theme`.
inline constexpr const bgi::Palette& ThemePalette(Theme theme) {
  return theme == Theme::Light ? kLightPalette : bgi::kVgaPalette;
}

}  // namespace draw
