#include "ui/input_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "compute/solve.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/message_box.h"
#include "ui/message_texts.h"
#include "ui/plot_dialogs.h"
#include "ui/progress_box.h"
#include "ui/session_parameters.h"
#include "ui/show_plot.h"

namespace ui {

namespace {

// Converts the texts of `data` into `problem`: the formula as typed, a
// number that does not convert becomes 0. True when every number converted
// and x_min < x_max.
bool ReadBack(const InputData& data, model::Problem& problem) {
  real::ConvStatus status;
  status.conv_ok = true;
  problem.formula = data.formula;
  real::StrToReal(data.x_min, problem.x_min, status);
  real::StrToReal(data.x_max, problem.x_max, status);
  real::StrToReal(data.y_start, problem.y_start, status);
  real::StrToReal(data.accuracy, problem.accuracy, status);
  return status.conv_ok &&
         real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max);
}

InputData FromRecord(const tv::DataRecord& record) {
  InputData data;
  std::string* fields[] = {&data.formula, &data.x_min, &data.x_max,
                           &data.y_start, &data.accuracy};
  for (std::size_t i = 0; i < std::size(fields) && i < record.size(); ++i) {
    *fields[i] = record[i];
  }
  return data;
}

// Solves the problem with a progress box that shows after a moment and
// that Esc cancels.
compute::Result SolveWithProgress(const model::Problem& problem,
                                  messages::Language language) {
  ProgressBox progress_box(language);
  compute::SolveOptions options;
  options.progress = progress_box.Callback();
  return compute::Solve(problem, options);
}

// Compiles, runs and shows the problem. Returns the command that ended the
// save question, or cmOK when no picture was shown (a compile error or a
// fault, each already reported in its box, or the user cancelled).
std::uint16_t Compute(Session& session) {
  const model::Problem problem = ProblemToCompute(session);
  const compute::Result run = SolveWithProgress(problem, session.language);
  if (run.cancelled()) {
    return tv::cmOK;  // back to the dialog; the last picture is kept
  }
  if (const compute::ProblemCompileError* error = run.compile_error()) {
    ShowCompileError(session.problem.formula, error->error, session.language);
    return tv::cmOK;
  }
  if (const compute::FaultAt* fault = run.fault()) {
    tv::MessageBox(
        tv::CenteredLines(messages::ToCp437(messages::FaultMessageLines(
            fault->kind, fault->x, fault->y, session.language))),
        tv::mfError | tv::mfOKButton);
    return tv::cmOK;
  }
  *session.plot = *run.solved()->plot;
  session.scale = run.solved()->scale;
  ui::ShowPlot(problem, *session.plot, session.scale, session.language,
               session.picture_outputs);
  std::unique_ptr<tv::TDialog> question = MakeSaveQuestion(session.language);
  const std::uint16_t answer = tv::Desktop()->ExecView(*question);
  if (answer == tv::cmYes) {
    SavePlot(session);
  }
  return answer;
}

}  // namespace

void RunInputDialog(Session& session) {
  // QKR.PAR holds no named parameters: the session's list stays.
  if (std::optional<files::FileError> error =
          files::LoadParameters(session.problem, session.parameter_file)) {
    ShowFileError(*error, session.language);
  }
  std::uint16_t result;
  do {
    std::unique_ptr<tv::TDialog> dialog =
        MakeInputDialog(InputDataOf(session.problem), session.language);
    result = tv::Desktop()->ExecView(*dialog);
    // "~E~nde" and Esc read nothing back: edits of this pass are dropped.
    const bool conv_ok =
        result != tv::cmCancel &&
        ReadBack(FromRecord(dialog->GetData()), session.problem);
    if (result == tv::cmOK && conv_ok) {
      result = Compute(session);
    } else if (result == tv::cmOK) {
      tv::MessageBox(InputErrorText(session.language),
                     tv::mfError | tv::mfOKButton);
    }
  } while (result != tv::cmCancel);
  if (std::optional<files::FileError> error =
          files::SaveParameters(session.problem, session.parameter_file)) {
    ShowFileError(*error, session.language);
  }
}

}  // namespace ui
