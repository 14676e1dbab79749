#pragma once

#include "ui/session.h"

namespace ui {

/// Computes the session's system (with the progress box that Esc cancels)
/// and shows its phase picture in the explorer until Esc; the desktop is
/// back afterwards. A cancel shows nothing; a formula that does not compile
/// gets the compiler's box.
void ShowSystemPicture(Session& session);

}  // namespace ui
