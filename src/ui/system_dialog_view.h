#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/system_problem.h"
#include "tv/window.h"

namespace ui {

/// Help context of the system dialog.
inline constexpr std::uint16_t hcSystem = 23;

/// The record the system dialog exchanges with its input lines, in their
/// order: the two formulas (up to 255 characters each), t0, t1, x0, y0
/// and e (up to 12 characters each), the method's name (up to
/// kMethodFieldLength characters) and the helper definitions separated by
/// ";" (up to kDefinitionsTextLength characters), all CP437.
struct SystemData {
  std::string dx;
  std::string dy;
  std::string t_min;
  std::string t_max;
  std::string x_start;
  std::string y_start;
  std::string accuracy;
  std::string method;
  std::string definitions;
};

/// The longest method name the dialog's method line takes.
inline constexpr int kMethodFieldLength = 12;

/// Longest text of the definitions' input line.
inline constexpr int kDefinitionsTextLength = 1024;

/// The texts the dialog shows for `problem`: the formulas unchanged, the
/// numbers as the input dialog shows its own (see ValueFieldText and
/// AccuracyFieldText), the method by its name (model::MethodName), the
/// definitions as "a := x*y; b := a+1".
SystemData SystemDataOf(const model::SystemProblem& problem);

/// The texts of the dialog's record `record` (missing ones empty).
SystemData SystemDataFromRecord(const tv::DataRecord& record);

/// Builds the "System" dialog at (3,4)-(77,21) of the desktop, laid out as
/// the input dialog with one formula line more, the method's line beside
/// the accuracy and the definitions' line below them (last of the lines in
/// Tab order), filled with `data`.
/// "~E~nde", inserted last, has the focus, so Enter at once ends it.
std::unique_ptr<tv::TDialog> MakeSystemDialog(const SystemData& data);

}  // namespace ui
