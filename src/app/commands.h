#pragma once

#include <cstdint>

#include "messages/language.h"
#include "ui/picture_display.h"

namespace ui {
struct Session;
}

namespace app {

// The program's commands, as the menu bar sends them.
inline constexpr std::uint16_t cmInfo = 1002;
inline constexpr std::uint16_t cmCalculator = 1006;
inline constexpr std::uint16_t cmInput = 1007;
inline constexpr std::uint16_t cmLoad = 1008;
inline constexpr std::uint16_t cmSystem = 1009;
inline constexpr std::uint16_t cmParameter = 1010;

// Help contexts of the menu items and of the views they open.
inline constexpr std::uint16_t hcCalculator = 4;
inline constexpr std::uint16_t hcInfo = 8;
inline constexpr std::uint16_t hcInput = 21;
inline constexpr std::uint16_t hcLoad = 22;
inline constexpr std::uint16_t hcSystem = 23;
inline constexpr std::uint16_t hcParameter = 25;

/// cmCalculator: puts a new calculator window (help context hcCalculator)
/// on the desktop (titled in `language`) and returns at once; earlier ones
/// stay open.
void OpenCalculator(messages::Language language);

/// The desktop's session (problem, system, parameters, picture, plot file
/// name) as a fresh desktop starts it, speaking `language`, its pictures
/// opened by `picture_outputs`: a shown system offers to be saved. Defined
/// in session_commands.cpp.
ui::Session NewDesktopSession(messages::Language language,
                              ui::PictureOutputFactory picture_outputs);

/// cmInput: the input dialog with its computations and pictures, on
/// `session`. Runs to completion. Defined in session_commands.cpp.
void InputCommand(ui::Session& session);

/// cmLoad: the file dialog and the loaded pictures. Runs to completion.
/// Defined in session_commands.cpp.
void LoadCommand(ui::Session& session);

/// cmSystem: the system dialog. Runs to completion. Defined in
/// session_commands.cpp.
void SystemCommand(ui::Session& session);
/// cmParameter: the parameter dialog; its values become the session's list
/// of parameters. Runs to completion. Defined in session_commands.cpp.
void ParameterCommand(ui::Session& session);

}  // namespace app
