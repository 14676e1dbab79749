#pragma once

// The pieces the input dialogs share: their number and formula lines with
// labels, and the texts their number fields show.

#include <string>
#include <string_view>

#include "real/real6.h"
#include "tv/geometry.h"
#include "tv/input_line.h"
#include "tv/window.h"

namespace ui {

/// Inserts into `dialog` an input line for a number (kNumberFieldLength
/// characters) at `line` and its label `caption` at `label`.
tv::TInputLine* AddNumberLine(tv::TDialog& dialog,
                              const tv::Rect& line,
                              const tv::Rect& label,
                              std::string_view caption);

/// Inserts into `dialog` an input line for a formula (model::
/// kMaxFormulaLength characters) at `line` and its label `caption` at
/// `label`.
tv::TInputLine* AddFormulaLine(tv::TDialog& dialog,
                               const tv::Rect& line,
                               const tv::Rect& label,
                               std::string_view caption);

/// The text of a number field for a range or a start value: 4 decimals in
/// 8 characters (see NumberFieldText).
std::string ValueFieldText(const real::Real6& value);

/// The text of the accuracy's field: 10 decimals in 11 characters.
std::string AccuracyFieldText(const real::Real6& value);

}  // namespace ui
