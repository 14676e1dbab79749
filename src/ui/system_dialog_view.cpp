#include "ui/system_dialog_view.h"

#include <algorithm>
#include <memory>
#include <string>

#include "messages/system_texts.h"
#include "messages/text.h"
#include "model/method.h"
#include "model/names.h"
#include "tv/controls.h"
#include "tv/input_line.h"
#include "ui/dialog_lines.h"
#include "ui/number_field.h"

namespace ui {

namespace {

using messages::Cp437Text;
using Id = messages::MessageId;
using tv::Rect;

// Columns of an equation's line: the name, the label "dNAME/dt =" from
// kLabelLeft, the formula, the label "NAME0 =" and the start value from
// kStartLeft.
constexpr int kNameLeft = 2;
constexpr int kLabelLeft = 9;
constexpr int kStartLeft = 58;
constexpr int kStartRight = 72;
constexpr int kMaxLabelWidth = 16;
constexpr int kMaxStartLabelWidth = 12;
// Dialog width, its column on the desktop, and the desktop's height.
constexpr int kWidth = 74;
constexpr int kLeft = 3;
constexpr int kTop = 4;
constexpr int kDesktopHeight = 23;
// Beyond this many equations the lower lines stand without empty rows.
constexpr int kRoomyEquations = 6;

void AddText(tv::TDialog& dialog, const Rect& bounds, std::string text) {
  dialog.Insert(std::make_unique<tv::TStaticText>(bounds, text));
}

// The width of the widest `label` of the equations (plus the blank before
// a label's text), at most `most`.
template <class Label>
int LabelWidth(const SystemData& data,
               Label label,
               messages::Language language,
               int most) {
  int width = 0;
  for (const EquationTexts& equation : data.equations) {
    width = std::max(
        width, static_cast<int>(label(equation.name, language).size()) + 1);
  }
  return std::min(width, most);
}

// The rows of the dialog for `equations` lines.
struct Rows {
  int heading;
  int gap;  // empty rows between the lower lines
  int t_range;
  int accuracy;
  int definitions;
  int buttons;
  int height;
};

Rows RowsFor(int equations) {
  Rows rows{};
  const bool roomy = equations <= kRoomyEquations;
  rows.gap = roomy ? 1 : 0;
  rows.heading = roomy ? 2 : 1;
  rows.t_range = rows.heading + equations + 1 + rows.gap;
  rows.accuracy = rows.t_range + 1 + rows.gap;
  rows.definitions = rows.accuracy + 1 + rows.gap;
  rows.buttons = rows.definitions + 1 + rows.gap;
  rows.height = rows.buttons + 3;
  return rows;
}

void AddEquationLines(tv::TDialog& dialog,
                      const SystemData& data,
                      int top,
                      messages::Language language) {
  const int label_width =
      LabelWidth(data, messages::EquationLabel, language, kMaxLabelWidth);
  const int start_label_width =
      LabelWidth(data, messages::StartLabel, language, kMaxStartLabelWidth);
  const int formula_left = kLabelLeft + label_width + 1;
  const int formula_right = kStartLeft - start_label_width - 1;
  for (std::size_t i = 0; i < data.equations.size(); ++i) {
    const int y = top + static_cast<int>(i);
    const std::string& name = data.equations[i].name;
    dialog.Insert(std::make_unique<tv::TInputLine>(
        Rect(kNameLeft, y, kLabelLeft, y + 1),
        static_cast<int>(model::kMaxNameLength)));
    AddFormulaLine(dialog, Rect(formula_left, y, formula_right, y + 1),
                   Rect(kLabelLeft, y, kLabelLeft + label_width, y + 1),
                   messages::EquationLabel(name, language));
    AddNumberLine(
        dialog, Rect(kStartLeft, y, kStartRight, y + 1),
        Rect(kStartLeft - start_label_width - 1, y, kStartLeft, y + 1),
        messages::StartLabel(name, language));
  }
}

void AddLowerLines(tv::TDialog& dialog,
                   const Rows& rows,
                   messages::Language language) {
  const int t = rows.t_range;
  AddText(dialog, Rect(3, t, 18, t + 1),
          Cp437Text(Id::SystemTRangeHeading, language));
  AddNumberLine(dialog, Rect(32, t, 46, t + 1), Rect(20, t, 28, t + 1),
                Cp437Text(Id::SystemTMinLabel, language));
  AddNumberLine(dialog, Rect(57, t, 71, t + 1), Rect(48, t, 56, t + 1),
                Cp437Text(Id::SystemTMaxLabel, language));
  const int a = rows.accuracy;
  AddText(dialog, Rect(3, a, 18, a + 1),
          Cp437Text(Id::InputAccuracyHeading, language));
  AddNumberLine(dialog, Rect(32, a, 46, a + 1), Rect(20, a, 24, a + 1),
                Cp437Text(Id::InputAccuracyLabel, language));
  auto* method = dialog.Insert(std::make_unique<tv::TInputLine>(
      Rect(57, a, 71, a + 1), kMethodFieldLength));
  dialog.Insert(std::make_unique<tv::TLabel>(
      Rect(46, a, 57, a + 1), Cp437Text(Id::SystemMethodLabel, language),
      method));
  const int d = rows.definitions;
  auto* definitions = dialog.Insert(std::make_unique<tv::TInputLine>(
      Rect(18, d, 71, d + 1), kDefinitionsTextLength));
  dialog.Insert(std::make_unique<tv::TLabel>(
      Rect(2, d, 17, d + 1), Cp437Text(Id::SystemDefinitionsLabel, language),
      definitions));
}

void AddButtons(tv::TDialog& dialog, int row, messages::Language language) {
  const struct {
    int left;
    int right;
    Id title;
    std::uint16_t command;
    std::uint16_t flags;
  } buttons[] = {
      {8, 18, Id::ButtonPicture, tv::cmOK, tv::bfDefault},
      {22, 32, Id::ButtonNewEquation, cmAddEquation, tv::bfNormal},
      {36, 48, Id::ButtonRemoveEquation, cmRemoveEquation, tv::bfNormal},
      {52, 62, Id::ButtonEnd, tv::cmCancel, tv::bfNormal},
  };
  for (const auto& button : buttons) {
    dialog.Insert(std::make_unique<tv::TButton>(
        Rect(button.left, row, button.right, row + 2),
        Cp437Text(button.title, language), button.command, button.flags));
  }
}

}  // namespace

SystemData SystemDataOf(const model::SystemProblem& problem) {
  SystemData data;
  for (std::size_t i = 0; i < problem.variables.size(); ++i) {
    data.equations.push_back({problem.variables[i], problem.formulas[i],
                              ValueFieldText(problem.start[i])});
  }
  data.t_min = ValueFieldText(problem.t_min);
  data.t_max = ValueFieldText(problem.t_max);
  data.accuracy = AccuracyFieldText(problem.accuracy);
  data.method = std::string(model::MethodName(problem.method));
  data.definitions = model::DefinitionListText(problem.definitions);
  return data;
}

SystemData SystemDataFromRecord(const tv::DataRecord& record, int equations) {
  SystemData data;
  data.equations.resize(static_cast<std::size_t>(std::max(equations, 0)));
  std::vector<std::string*> fields;
  for (EquationTexts& equation : data.equations) {
    fields.insert(fields.end(),
                  {&equation.name, &equation.formula, &equation.start});
  }
  fields.insert(fields.end(), {&data.t_min, &data.t_max, &data.accuracy,
                               &data.method, &data.definitions});
  for (std::size_t i = 0; i < fields.size() && i < record.size(); ++i) {
    *fields[i] = record[i];
  }
  return data;
}

SystemDialog::SystemDialog(const tv::Rect& bounds,
                           int equations,
                           messages::Language language)
    : tv::TDialog(bounds, Cp437Text(Id::SystemTitle, language)),
      equations_(equations) {
  help_ctx = hcSystem;
}

void SystemDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand && GetState(tv::sfModal) &&
      (event.message.command == cmAddEquation ||
       event.message.command == cmRemoveEquation)) {
    EndModal(event.message.command);
    ClearEvent(event);
  }
  NoteFocus();
}

void SystemDialog::NoteFocus() {
  // The lines with data come in the record's order: three per equation.
  int data_index = 0;
  for (const tv::TView* child : children()) {
    if (!child->HasData()) {
      continue;
    }
    if (data_index >= 3 * equations_) {
      return;
    }
    if (child == current()) {
      focused_equation_ = data_index / 3;
      return;
    }
    ++data_index;
  }
}

std::unique_ptr<SystemDialog> MakeSystemDialog(const SystemData& data,
                                               int focus_formula,
                                               messages::Language language) {
  const int n = static_cast<int>(data.equations.size());
  const Rows rows = RowsFor(n);
  const int top = std::max(0, std::min(kTop, kDesktopHeight - rows.height));
  auto dialog = std::make_unique<SystemDialog>(
      Rect(kLeft, top, kLeft + kWidth, top + rows.height), n, language);
  const int h = rows.heading;
  AddText(*dialog, Rect(kNameLeft, h, kLabelLeft, h + 1),
          Cp437Text(Id::SystemNameHeading, language));
  AddText(*dialog, Rect(18, h, 54, h + 1),
          Cp437Text(Id::SystemHeading, language));
  AddText(*dialog, Rect(kStartLeft, h, kStartRight, h + 1),
          Cp437Text(Id::SystemStartHeading, language));
  AddEquationLines(*dialog, data, h + 1, language);
  AddLowerLines(*dialog, rows, language);
  AddButtons(*dialog, rows.buttons, language);
  tv::DataRecord record;
  for (const EquationTexts& equation : data.equations) {
    record.insert(record.end(),
                  {equation.name, equation.formula, equation.start});
  }
  record.insert(record.end(), {data.t_min, data.t_max, data.accuracy,
                               data.method, data.definitions});
  dialog->SetData(record);
  if (focus_formula >= 0 && focus_formula < n) {
    int data_index = 0;
    for (tv::TView* child : dialog->children()) {
      if (child->HasData() && data_index++ == 3 * focus_formula + 1) {
        child->Select();
        break;
      }
    }
  }
  return dialog;
}

}  // namespace ui
