#pragma once

#include <string>

#include "messages/language.h"

namespace app {

/// The text of the Info box (CP437): six lines separated by code 13, the
/// non-empty ones centred with code 3.
std::string InfoText(messages::Language language);

/// Shows the Info box, a 45 × 11 dialog "Info" centred on the desktop with
/// InfoText and the button "~O~K", and waits until OK, Enter, Esc or the
/// close box ends it. Needs a running tv::TApplication.
void ShowInfo(messages::Language language);

}  // namespace app
