#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/geometry.h"

namespace tv {

// Message box options: one class plus any buttons.
inline constexpr std::uint16_t mfWarning = 0x0000;
inline constexpr std::uint16_t mfError = 0x0001;
inline constexpr std::uint16_t mfInformation = 0x0002;
inline constexpr std::uint16_t mfConfirmation = 0x0003;
inline constexpr std::uint16_t mfYesButton = 0x0100;
inline constexpr std::uint16_t mfNoButton = 0x0200;
inline constexpr std::uint16_t mfOKButton = 0x0400;
inline constexpr std::uint16_t mfCancelButton = 0x0800;

inline constexpr int kMessageBoxWidth = 40;
inline constexpr int kMessageBoxHeight = 9;

/// `lines` (CP437) as one text for a message box or a static text, each
/// line centred (code 3) and ended by code 13 except the last.
std::string CenteredLines(const std::vector<std::string>& lines);

/// Shows `text` (CP437; code 3 centres a line, code 13 breaks it, nothing
/// else is interpreted) in a 40 × 9 box centred on the desktop, titled by
/// the class, with the chosen buttons, the first one focused. Runs it
/// modally and returns the command of the button pressed (cmCancel for Esc
/// or the close box). Needs a running TApplication.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options);

/// The same in the given rectangle of the desktop.
std::uint16_t MessageBoxRect(const Rect& bounds,
                             std::string_view text,
                             std::uint16_t options);

}  // namespace tv
