#include "ui/input_dialog_view.h"

#include <memory>
#include <string>

#include "messages/text.h"
#include "tv/controls.h"
#include "ui/dialog_lines.h"

namespace ui {

namespace {

using messages::Cp437Text;
using Id = messages::MessageId;
using tv::Rect;

}  // namespace

// The texts are rounded for display: 0.371815 becomes 0.3718, and that is the value a later
// read-back gives.
InputData InputDataOf(const model::Problem& problem) {
  return {problem.formula, ValueFieldText(problem.x_min),
          ValueFieldText(problem.x_max), ValueFieldText(problem.y_start),
          AccuracyFieldText(problem.accuracy)};
}

std::unique_ptr<tv::TDialog> MakeInputDialog(const InputData& data,
                                             messages::Language language) {
  auto dialog = std::make_unique<tv::TDialog>(
      Rect(3, 4, 77, 18), Cp437Text(Id::InputTitle, language));
  dialog->help_ctx = hcInput;
  AddFormulaLine(*dialog, Rect(11, 3, 71, 4), Rect(2, 3, 10, 4),
                 Cp437Text(Id::InputFormulaLabel, language));
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(26, 2, 50, 3), Cp437Text(Id::InputEquationHeading, language)));
  AddNumberLine(*dialog, Rect(32, 5, 46, 6), Rect(20, 5, 28, 6),
                Cp437Text(Id::InputXMinLabel, language));
  AddNumberLine(*dialog, Rect(57, 5, 71, 6), Rect(48, 5, 56, 6),
                Cp437Text(Id::InputXMaxLabel, language));
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(3, 5, 18, 6), Cp437Text(Id::InputXRangeHeading, language)));
  AddNumberLine(*dialog, Rect(32, 7, 46, 8), Rect(20, 7, 31, 8),
                Cp437Text(Id::InputYStartLabel, language));
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(3, 7, 18, 8), Cp437Text(Id::InputYStartHeading, language)));
  AddNumberLine(*dialog, Rect(32, 9, 46, 10), Rect(20, 9, 24, 10),
                Cp437Text(Id::InputAccuracyLabel, language));
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(3, 9, 16, 10), Cp437Text(Id::InputAccuracyHeading, language)));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(21, 11, 31, 13), Cp437Text(Id::ButtonPicture, language), tv::cmOK,
      tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(43, 11, 53, 13), Cp437Text(Id::ButtonEnd, language), tv::cmCancel,
      tv::bfNormal));
  dialog->SetData(
      {data.formula, data.x_min, data.x_max, data.y_start, data.accuracy});
  return dialog;
}

std::unique_ptr<tv::TDialog> MakeSaveQuestion(messages::Language language) {
  auto dialog = std::make_unique<tv::TDialog>(
      Rect(0, 0, 45, 9), Cp437Text(Id::SaveTitle, language));
  dialog->options |= tv::ofCentered;
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(1, 1, 44, 5), "\x0D\x03" + Cp437Text(Id::SaveQuestion, language)));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(9, 6, 19, 8), Cp437Text(Id::ButtonYes, language), tv::cmYes,
      tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(25, 6, 35, 8), Cp437Text(Id::ButtonNo, language), tv::cmNo,
      tv::bfNormal));
  return dialog;
}

}  // namespace ui
