#pragma once

#include "ui/session.h"
#include "ui/system_dialog_view.h"

namespace ui {

/// The desktop command "~S~ystem": reads the system problem file (an
/// unreadable or damaged one is shown in an error box naming its line, then
/// the built-in system is used) and joins its parameters with the
/// session's list (TakeStoredSystem), then shows the system dialog until
/// "~E~nde" or Esc, which drop the edits of that pass. "~N~eu" adds an
/// equation's line (up to model::kMaxOdeEquations) and "~L~öschen" removes
/// the one that had the focus last (one stays); the dialog then opens again
/// with the texts as typed. "~B~ild" first checks the equations (names as
/// formula::CheckSystemEquations takes them, a formula and a start value in
/// each line): a fault is named in one line and the dialog opens again as
/// typed. It then reads the texts back: a number that does not convert
/// (shown as 0), t0 not below t1 or e not above 0 gives the input-error
/// message and the dialog again with the values as read. Otherwise the
/// system is written to the system problem file (a failed write is shown in
/// an error box), the formulas are compiled (an error shows the compiler's
/// box under the formula's label) and, when they compile,
/// Session::show_system shows the picture. Needs a running tv::TApplication.
void RunSystemDialog(Session& session);

}  // namespace ui
