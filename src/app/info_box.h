#pragma once

#include <string>

namespace app {

/// The text of the Info box (CP437): six lines separated by code 13, the
/// non-empty ones centred with code 3.
std::string InfoText();

/// Shows the Info box, a 45 × 11 dialog "Info" centred on the desktop with
/// InfoText and the button "~O~K", and waits until OK, Enter, Esc or the
/// close box ends it. Needs a running tv::TApplication.
void ShowInfo();

}  // namespace app
