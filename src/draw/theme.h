#pragma once

#include <array>

#include "bgi/framebuffer.h"

namespace draw {

/// How the palette indices of a picture become colours.
enum class Theme {
  Dark,   ///< the VGA colours: black background, white lines, yellow curve
  Light,  ///< for paper: white background, dark lines, texts and curves
};

/// The light theme: index 0 (the background) is white and 15 (lines, texts,
/// grid) black; the curve colour 14 is a dark red instead of yellow, and
/// the colours of the field and the added curves are darkened so that each
/// stands out on white.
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
}};

/// The palette of `theme`.
inline constexpr const bgi::Palette& ThemePalette(Theme theme) {
  return theme == Theme::Light ? kLightPalette : bgi::kVgaPalette;
}

}  // namespace draw
