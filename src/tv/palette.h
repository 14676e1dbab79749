#pragma once

#include <cstdint>

namespace tv {

/// The colour attributes of every kind of view (PC attributes: foreground in
/// the low nibble, background in the high nibble).
struct Palette {
  std::uint8_t background;  ///< desktop pattern
  std::uint8_t menu_normal;
  std::uint8_t menu_hot;
  std::uint8_t menu_selected;
  std::uint8_t menu_selected_hot;
  std::uint8_t frame_passive;
  std::uint8_t frame_active;
  std::uint8_t frame_icon;  ///< close box
  std::uint8_t dialog_interior;
  std::uint8_t static_text;
  std::uint8_t label_normal;
  std::uint8_t label_selected;
  std::uint8_t label_hot;
  std::uint8_t button_normal;
  std::uint8_t button_default;
  std::uint8_t button_selected;
  std::uint8_t button_disabled;
  std::uint8_t button_hot;
  std::uint8_t button_shadow;
  std::uint8_t input_normal;
  std::uint8_t input_selected;
  std::uint8_t input_arrows;
  std::uint8_t list_normal;
  std::uint8_t list_focused;
  std::uint8_t list_selected;
  std::uint8_t info_pane;
  std::uint8_t history_sides;
  std::uint8_t history_arrow;
  std::uint8_t shadow;
};

/// The classic colours: blue desktop, light-grey bars with red hot letters,
/// grey dialogs, green buttons, blue input lines.
inline constexpr Palette kColorPalette = {
    0x17, 0x70, 0x74, 0x20, 0x24, 0x70, 0x7F, 0x7A, 0x70, 0x70,
    0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x28, 0x2E, 0x70, 0x1F,
    0x2F, 0x1A, 0x30, 0x2F, 0x3E, 0x30, 0x2A, 0x20, 0x08};

/// For terminals without colours: reverse video for bars, buttons and input
/// lines, bold for highlights.
inline constexpr Palette kMonochromePalette = {
    0x07, 0x70, 0x7F, 0x07, 0x0F, 0x07, 0x0F, 0x0F, 0x07, 0x07,
    0x07, 0x0F, 0x0F, 0x70, 0x7F, 0x7F, 0x70, 0x7F, 0x07, 0x70,
    0x07, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x70, 0x07};

/// The palette in use: the running application picks it from its terminal
/// (colours without one).
const Palette& CurrentPalette();
/// True while the running application's terminal has no colours.
bool IsMonochrome();

}  // namespace tv
