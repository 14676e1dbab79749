#pragma once

#include "ui/input_dialog_view.h"
#include "ui/session.h"

namespace ui {

/// The desktop command "~E~ingabe": reads the parameter file (an unreadable
/// or bad one is shown in an error box, then the defaults are used), then
/// shows the input dialog until "~E~nde" or Esc. "~B~ild" reads the texts
/// back (a text that is not a number, or x_min not below x_max, gives the
/// input-error message and the dialog again, showing the values as read,
/// 0 for a failed one), compiles the formula (an error shows the compiler's
/// box with the caret under it), runs the computation (a fault shows its
/// message), shows the picture and asks "Speichern ?"; "~J~a" leads to
/// SavePlot, Esc there ends the loop. At the end the parameter file is
/// written; a failed write is shown in an error box and nothing else
/// changes. Needs a running tv::TApplication.
void RunInputDialog(Session& session);

}  // namespace ui
