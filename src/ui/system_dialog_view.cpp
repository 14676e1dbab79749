/*
 * Converts a system problem to the texts of a dialog and back from the dialog's record, and builds
 * the dialog itself. The nine texts travel by position: the field order of SystemData, the pointer
 * table in SystemDataFromRecord, the order in which the input lines are inserted and the list
 * given to SetData must all agree.
 */
#include "ui/system_dialog_view.h"

#include <memory>
#include <string>

#include "messages/text.h"
#include "model/method.h"
#include "tv/controls.h"
#include "tv/input_line.h"
#include "ui/dialog_lines.h"

namespace ui {

namespace {

using messages::Cp437Text;
using Id = messages::MessageId;
using tv::Rect;

void AddHeading(tv::TDialog& dialog, const Rect& bounds, Id id) {
  dialog.Insert(std::make_unique<tv::TStaticText>(bounds, Cp437Text(id)));
}

}  // namespace

SystemData SystemDataOf(const model::SystemProblem& problem) {
  // The initialisers are matched to the fields by position, and all of them are strings, so a
  // swapped pair would still compile and show up under the wrong labels.
  return {problem.dx,
          problem.dy,
          ValueFieldText(problem.t_min),
          ValueFieldText(problem.t_max),
          ValueFieldText(problem.x_start),
          ValueFieldText(problem.y_start),
          AccuracyFieldText(problem.accuracy),
          std::string(model::MethodName(problem.method)),
          model::DefinitionListText(problem.definitions)};
}

SystemData SystemDataFromRecord(const tv::DataRecord& record) {
  SystemData data;
  std::string* fields[] = {&data.dx,       &data.dy,      &data.t_min,
                           &data.t_max,    &data.x_start, &data.y_start,
                           &data.accuracy, &data.method,  &data.definitions};
  // Stops at the shorter of the two: a record of seven strings fills dx to accuracy and leaves
  // method and definitions empty, while entries past the ninth are ignored.
  for (std::size_t i = 0; i < std::size(fields) && i < record.size(); ++i) {
    *fields[i] = record[i];
  }
  return data;
}

std::unique_ptr<tv::TDialog> MakeSystemDialog(const SystemData& data) {
  auto dialog = std::make_unique<tv::TDialog>(Rect(3, 4, 77, 21),
                                              Cp437Text(Id::SystemTitle));
  dialog->help_ctx = hcSystem;
  AddHeading(*dialog, Rect(20, 2, 56, 3), Id::SystemHeading);
  AddFormulaLine(*dialog, Rect(11, 3, 71, 4), Rect(2, 3, 10, 4),
                 Cp437Text(Id::SystemDxLabel));
  AddFormulaLine(*dialog, Rect(11, 4, 71, 5), Rect(2, 4, 10, 5),
                 Cp437Text(Id::SystemDyLabel));
  AddHeading(*dialog, Rect(3, 6, 18, 7), Id::SystemTRangeHeading);
  AddNumberLine(*dialog, Rect(32, 6, 46, 7), Rect(20, 6, 28, 7),
                Cp437Text(Id::SystemTMinLabel));
  AddNumberLine(*dialog, Rect(57, 6, 71, 7), Rect(48, 6, 56, 7),
                Cp437Text(Id::SystemTMaxLabel));
  AddHeading(*dialog, Rect(3, 8, 18, 9), Id::SystemStartHeading);
  AddNumberLine(*dialog, Rect(32, 8, 46, 9), Rect(20, 8, 28, 9),
                Cp437Text(Id::SystemXStartLabel));
  AddNumberLine(*dialog, Rect(57, 8, 71, 9), Rect(48, 8, 56, 9),
                Cp437Text(Id::SystemYStartLabel));
  AddHeading(*dialog, Rect(3, 10, 18, 11), Id::InputAccuracyHeading);
  AddNumberLine(*dialog, Rect(32, 10, 46, 11), Rect(20, 10, 24, 11),
                Cp437Text(Id::InputAccuracyLabel));
  // The returned pointer links the label below to this line, so the line has to be inserted before
  // its label.
  auto* method = dialog->Insert(std::make_unique<tv::TInputLine>(
      Rect(57, 10, 71, 11), kMethodFieldLength));
  dialog->Insert(std::make_unique<tv::TLabel>(
      Rect(46, 10, 57, 11), Cp437Text(Id::SystemMethodLabel), method));
  auto* definitions = dialog->Insert(std::make_unique<tv::TInputLine>(
      Rect(18, 12, 71, 13), kDefinitionsTextLength));
  dialog->Insert(std::make_unique<tv::TLabel>(
      Rect(2, 12, 17, 13), Cp437Text(Id::SystemDefinitionsLabel), definitions));
  dialog->Insert(std::make_unique<tv::TButton>(Rect(21, 14, 31, 16),
                                               Cp437Text(Id::ButtonPicture),
                                               tv::cmOK, tv::bfDefault));
  // Keep this insertion last, because a selectable control added after it would take over the
  // initial focus.
  dialog->Insert(std::make_unique<tv::TButton>(Rect(43, 14, 53, 16),
                                               Cp437Text(Id::ButtonEnd),
                                               tv::cmCancel, tv::bfNormal));
  // Filled only once all input lines exist, in their insertion order: accuracy goes to the seventh
  // line, method to the eighth, definitions to the ninth.
  dialog->SetData({data.dx, data.dy, data.t_min, data.t_max, data.x_start,
                   data.y_start, data.accuracy, data.method, data.definitions});
  return dialog;
}

}  // namespace ui
