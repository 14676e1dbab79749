#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "problem/ui/session.h"
#include "tv/view.h"
#include "tv/window.h"

namespace problem {

/// Help context of the input dialog.
inline constexpr std::uint16_t hcInput = 21;

/// The record the input dialog exchanges with its input lines, in their
/// order: the formula (up to 255 characters) and x_min, x_max, y(x_min) and
/// e (up to 12 characters each), all CP437.
struct InputData {
  std::string formula;
  std::string x_min;
  std::string x_max;
  std::string y_start;
  std::string accuracy;
};

/// The texts the dialog shows for `problem`: the formula unchanged, x_min,
/// x_max and y(x_min) with 4 decimals in 8 characters, e with 10 decimals in
/// 11 characters (see NumberFieldText).
InputData InputDataOf(const Problem& problem);

/// Builds the "Eingabe" dialog at (3,4)-(77,18) of the desktop with its
/// sixteen controls, filled with `data`. "~E~nde", inserted last, has the
/// focus, so Enter at once ends it like "~E~nde".
std::unique_ptr<tv::TDialog> MakeInputDialog(const InputData& data);

/// Builds the save question "Speichern ?" (45 x 9, centred) with "~J~a"
/// (cmYes) and "~N~ein" (cmNo, focused).
std::unique_ptr<tv::TDialog> MakeSaveQuestion();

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

}  // namespace problem
