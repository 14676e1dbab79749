/*
 * Runs the cycle of input, computation and picture on one Session. Each pass formats
 * session.problem into texts, shows them in a new dialog and parses the edited texts back into the
 * same problem, which Compute then compiles, solves and draws. Command codes steer the loop:
 * Compute hands back the answer to the save question, and cmCancel from either dialog ends it.
 * Parameters are loaded once before the loop and saved once after it.
 */
#include "problem/ui/input_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "formula/compile_formula.h"
#include "graph/ui/show_plot.h"
#include "problem/ui/message_texts.h"
#include "problem/ui/number_field.h"
#include "problem/ui/plot_dialogs.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "solver/run_computation.h"
#include "tv/application.h"
#include "tv/controls.h"
#include "tv/input_line.h"
#include "tv/message_box.h"

namespace problem {

namespace {

using tv::Rect;

constexpr int kShortDecimals = 4;
constexpr int kShortWidth = 8;
constexpr int kAccuracyDecimals = 10;
constexpr int kAccuracyWidth = 11;

// The compile-error box: 54 x 11 from column 13, row 6 of the desktop.
const Rect kCompileErrorBounds(13, 6, 67, 17);

tv::TInputLine* AddNumberLine(tv::TDialog& dialog,
                              const Rect& line,
                              const Rect& label,
                              const char* caption) {
  auto* input =
      dialog.Insert(std::make_unique<tv::TInputLine>(line, kNumberFieldLength));
  dialog.Insert(std::make_unique<tv::TLabel>(label, caption, input));
  return input;
}

// Converts the texts of `data` into `problem`: the formula as typed, a
// number that does not convert becomes 0. True when every number converted
// and x_min < x_max.
bool ReadBack(const InputData& data, Problem& problem) {
  // One status serves all four conversions, so the final test relies on a failed one leaving
  // conv_ok false through the later ones.
  real::ConvStatus status;
  status.conv_ok = true;
  problem.formula = data.formula;
  real::StrToReal(data.x_min, problem.x_min, status);
  real::StrToReal(data.x_max, problem.x_max, status);
  real::StrToReal(data.y_start, problem.y_start, status);
  real::StrToReal(data.accuracy, problem.accuracy, status);
  // Equal bounds fail too. By this point `problem` already holds the new values, whatever the
  // result.
  return status.conv_ok &&
         real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max);
}

// Pairs texts with fields by position, so the order must match the list MakeInputDialog passes to
// SetData. A shorter record leaves the remaining fields empty.
InputData FromRecord(const tv::DataRecord& record) {
  InputData data;
  std::string* fields[] = {&data.formula, &data.x_min, &data.x_max,
                           &data.y_start, &data.accuracy};
  for (std::size_t i = 0; i < std::size(fields) && i < record.size(); ++i) {
    *fields[i] = record[i];
  }
  return data;
}

// Compiles, runs and shows the problem. Returns the command that ended the
// save question, or cmOK when no picture was shown (a compile error or a
// fault, each already reported in its box).
std::uint16_t Compute(Session& session) {
  const formula::CompileResult compiled =
      formula::CompileFormula(session.problem.formula);
  if (!compiled.ok()) {
    tv::MessageBoxRect(kCompileErrorBounds,
                       CenteredLines(compiled.error->report),
                       tv::mfError | tv::mfOKButton);
    return tv::cmOK;
  }
  const solver::RunResult run = solver::RunComputation(
      session.problem, compiled.code, *session.plot, session.scale);
  if (!run.ok()) {
    tv::MessageBox(run.MessageText(), tv::mfError | tv::mfOKButton);
    return tv::cmOK;
  }
  graph::ShowPlot(*session.plot, session.problem.formula,
                  session.picture_outputs);
  std::unique_ptr<tv::TDialog> question = MakeSaveQuestion();
  const std::uint16_t answer = tv::Desktop()->ExecView(*question);
  if (answer == tv::cmYes) {
    SavePlot(session);
  }
  // Handed back unchanged: after cmYes or cmNo the loop goes on with a new dialog, after cmCancel
  // it ends.
  return answer;
}

}  // namespace

// ReadBack parses these same texts, so a pass ended with cmOK rounds the problem to the decimals
// shown: the default y_start, exp(sin(-8)) or about 0.37182, comes back as 0.3718 even when
// nothing was edited.
InputData InputDataOf(const Problem& problem) {
  auto text = [](const real::Real6& value, int decimals, int width) {
    return NumberFieldText(real::LoadReal6(value), decimals, width);
  };
  return {problem.formula, text(problem.x_min, kShortDecimals, kShortWidth),
          text(problem.x_max, kShortDecimals, kShortWidth),
          text(problem.y_start, kShortDecimals, kShortWidth),
          text(problem.accuracy, kAccuracyDecimals, kAccuracyWidth)};
}

std::unique_ptr<tv::TDialog> MakeInputDialog(const InputData& data) {
  auto dialog = std::make_unique<tv::TDialog>(Rect(3, 4, 77, 18), "Eingabe");
  dialog->help_ctx = hcInput;
  // The input lines go in as formula, x_min, x_max, y(x_min), e, the order of the record in
  // SetData and FromRecord; moving one means changing both lists.
  auto* formula = dialog->Insert(std::make_unique<tv::TInputLine>(
      Rect(11, 3, 71, 4), static_cast<int>(kMaxFormulaLength)));
  dialog->Insert(
      std::make_unique<tv::TLabel>(Rect(2, 3, 10, 4), "dy/dx =", formula));
  dialog->Insert(std::make_unique<tv::TStaticText>(Rect(26, 2, 50, 3),
                                                   "Differential-Gleichung:"));
  AddNumberLine(*dialog, Rect(32, 5, 46, 6), Rect(20, 5, 28, 6), "x_min =");
  AddNumberLine(*dialog, Rect(57, 5, 71, 6), Rect(48, 5, 56, 6), "x_max =");
  dialog->Insert(
      std::make_unique<tv::TStaticText>(Rect(3, 5, 18, 6), "x-Wertebereich:"));
  AddNumberLine(*dialog, Rect(32, 7, 46, 8), Rect(20, 7, 31, 8), "y(x_min) =");
  dialog->Insert(
      std::make_unique<tv::TStaticText>(Rect(3, 7, 18, 8), "y-Anfangswert:"));
  AddNumberLine(*dialog, Rect(32, 9, 46, 10), Rect(20, 9, 24, 10), "e =");
  dialog->Insert(
      std::make_unique<tv::TStaticText>(Rect(3, 9, 16, 10), "Genauigkeit:"));
  dialog->Insert(std::make_unique<tv::TButton>(Rect(21, 11, 31, 13), "~B~ild",
                                               tv::cmOK, tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(Rect(43, 11, 53, 13), "~E~nde",
                                               tv::cmCancel, tv::bfNormal));
  dialog->SetData(
      {data.formula, data.x_min, data.x_max, data.y_start, data.accuracy});
  return dialog;
}

std::unique_ptr<tv::TDialog> MakeSaveQuestion() {
  auto dialog = std::make_unique<tv::TDialog>(Rect(0, 0, 45, 9), "Speichern ?");
  // Centring decides the position, so only the size 45 x 9 of the rectangle matters.
  dialog->options |= tv::ofCentered;
  // The literal is split because a \x escape takes every hex digit that follows: joined, \x03
  // would swallow the "Da" of "Daten".
  dialog->Insert(std::make_unique<tv::TStaticText>(Rect(1, 1, 44, 5),
                                                   "\x0D\x03"
                                                   "Daten speichern ?"));
  dialog->Insert(std::make_unique<tv::TButton>(Rect(9, 6, 19, 8), "~J~a",
                                               tv::cmYes, tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(Rect(25, 6, 35, 8), "~N~ein",
                                               tv::cmNo, tv::bfNormal));
  return dialog;
}

void RunInputDialog(Session& session) {
  if (std::optional<FileError> error =
          LoadParameters(session.problem, session.parameter_file)) {
    ShowFileError(*error);
  }
  std::uint16_t result;
  do {
    std::unique_ptr<tv::TDialog> dialog =
        MakeInputDialog(InputDataOf(session.problem));
    result = tv::Desktop()->ExecView(*dialog);
    // "~E~nde" and Esc read nothing back: edits of this pass are dropped.
    const bool conv_ok =
        result != tv::cmCancel &&
        ReadBack(FromRecord(dialog->GetData()), session.problem);
    if (result == tv::cmOK && conv_ok) {
      // Overwrites the dialog's cmOK, so the loop condition tests the answer to the save question.
      // The cmOK that Compute returns after a compile error or a fault brings the dialog back with
      // the input kept.
      result = Compute(session);
    } else if (result == tv::cmOK) {
      tv::MessageBox(kInputErrorText, tv::mfError | tv::mfOKButton);
    }
  } while (result != tv::cmCancel);
  // Also reached by cancelling, so the values last read back are saved, even ones that failed the
  // check: after x_min = 5 and x_max = 2 with "~B~ild", then "~E~nde", SaveParameters gets 5 and
  // 2.
  if (std::optional<FileError> error =
          SaveParameters(session.problem, session.parameter_file)) {
    ShowFileError(*error);
  }
}

}  // namespace problem
