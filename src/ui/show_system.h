#pragma once

#include "ui/session.h"

namespace ui {

/// Computes the session's system (with the progress box that Esc cancels)
/// and shows its phase picture in the explorer until Esc; the desktop is
/// back afterwards. A cancel shows nothing; a formula that does not compile
/// gets the compiler's box.
/// Returns whether a picture was shown.
bool ShowSystemPicture(Session& session);

/// ShowSystemPicture, then (when a picture was shown) the question "Daten
/// speichern ?"; Ja saves the system under a name the user chooses
/// (SaveSystemAs). What the system dialog's "~B~ild" does.
void ShowSystemAndOfferToSave(Session& session);

}  // namespace ui
