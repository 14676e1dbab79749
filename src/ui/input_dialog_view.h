#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "messages/language.h"
#include "model/problem.h"
#include "tv/window.h"

namespace ui {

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
InputData InputDataOf(const model::Problem& problem);

/// Builds the "Eingabe" dialog at (3,4)-(77,18) of the desktop with its
/// sixteen controls, filled with `data`. "~E~nde", inserted last, has the
/// focus, so Enter at once ends it like "~E~nde".
std::unique_ptr<tv::TDialog> MakeInputDialog(const InputData& data,
                                             messages::Language language);

/// Builds the save question "Speichern ?" (45 x 9, centred) with "~J~a"
/// (cmYes) and "~N~ein" (cmNo, focused).
std::unique_ptr<tv::TDialog> MakeSaveQuestion(messages::Language language);

}  // namespace ui
