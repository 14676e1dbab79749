#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "messages/language.h"
#include "model/system_problem.h"
#include "tv/window.h"

namespace ui {

/// Help context of the system dialog.
inline constexpr std::uint16_t hcSystem = 23;

/// The command of "~N~eu": ends the dialog to add an equation's line.
inline constexpr std::uint16_t cmAddEquation = 1101;
/// The command of "~L~öschen": ends the dialog to remove the line of the
/// equation that had the focus last (the last line when none had it).
inline constexpr std::uint16_t cmRemoveEquation = 1102;

/// The texts of one equation's line: the variable's name (up to
/// model::kMaxNameLength characters), d name/dt (up to 255 characters)
/// and its start value (up to 12 characters), all CP437.
struct EquationTexts {
  std::string name;
  std::string formula;
  std::string start;
  friend bool operator==(const EquationTexts&, const EquationTexts&) = default;
};

/// The record the system dialog exchanges with its input lines, in their
/// order: name, formula and start value of each equation, t0, t1 and e
/// (up to 12 characters each), the method's name (up to kMethodFieldLength
/// characters) and the helper definitions separated by ";" (up to
/// kDefinitionsTextLength characters), all CP437.
struct SystemData {
  std::vector<EquationTexts> equations;
  std::string t_min;
  std::string t_max;
  std::string accuracy;
  std::string method;
  std::string definitions;
  friend bool operator==(const SystemData&, const SystemData&) = default;
};

/// The longest method name the dialog's method line takes.
inline constexpr int kMethodFieldLength = 12;

/// Longest text of the definitions' input line.
inline constexpr int kDefinitionsTextLength = 1024;

/// The texts the dialog shows for `problem`: the names and formulas
/// unchanged, the numbers as the input dialog shows its own (see
/// ValueFieldText and AccuracyFieldText), the method by its name
/// (model::MethodName), the definitions as "a := x*y; b := a+1".
SystemData SystemDataOf(const model::SystemProblem& problem);

/// The texts of the dialog's record `record` for `equations` lines
/// (missing ones empty).
SystemData SystemDataFromRecord(const tv::DataRecord& record, int equations);

/// The "System" dialog: ends on "~B~ild" (cmOK), "~E~nde", Esc (cmCancel),
/// "~N~eu" (cmAddEquation) and "~L~öschen" (cmRemoveEquation), and keeps
/// the equation whose line had the focus last.
class SystemDialog : public tv::TDialog {
 public:
  /// Titled in `language`.
  SystemDialog(const tv::Rect& bounds,
               int equations,
               messages::Language language);

  void HandleEvent(tv::TEvent& event) override;

  /// The 0-based equation whose name, formula or start line had the focus
  /// last, or -1 when none had it.
  int FocusedEquation() const { return focused_equation_; }

 private:
  void NoteFocus();

  int equations_;
  int focused_equation_ = -1;
};

/// Builds the "System" dialog for the equations of `data` (one line each:
/// the variable's name, "dNAME/dt =" and the formula, "NAME0 =" and the
/// start value), below them t0 and t1, e and the method, the definitions,
/// then "~B~ild", "~N~eu", "~L~öschen" and "~E~nde"; filled with `data`.
/// With two equations it sits at (3,4)-(77,19) of the desktop; each line
/// more makes it one row taller (moved up as far as needed, and without the
/// empty rows between the lower lines beyond six equations). "~E~nde",
/// inserted last, has the focus, unless `focus_formula` names an equation
/// whose formula line gets it.
std::unique_ptr<SystemDialog> MakeSystemDialog(const SystemData& data,
                                               int focus_formula,
                                               messages::Language language);

}  // namespace ui
