#include "ui/show_system.h"

#include <memory>
#include <utility>

#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "messages/system_texts.h"
#include "messages/text.h"
#include "tv/application.h"
#include "ui/explorer/phase_explorer.h"
#include "ui/input_dialog_view.h"
#include "ui/message_texts.h"
#include "ui/plot_dialogs.h"
#include "ui/progress_box.h"
#include "ui/session_parameters.h"
#include "ui/show_plot.h"

namespace ui {

namespace {

compute::Result SolveWithProgress(const model::SystemProblem& system,
                                  messages::Language language) {
  ProgressBox progress_box(language);
  compute::SolveOptions options;
  options.progress = progress_box.Callback();
  return compute::Solve(system, options);
}

}  // namespace

bool ShowSystemPicture(Session& session) {
  const model::SystemProblem system = SystemToCompute(session);
  const model::OdeProblem problem = model::OdeProblemOf(system);
  compute::Result result = SolveWithProgress(system, session.language);
  if (const compute::ProblemCompileError* error = result.compile_error()) {
    const compute::ShownCompileError shown =
        compute::ShownError(problem, *error);
    ShowCompileError(
        shown.text, shown.error, session.language,
        error->definition
            ? messages::Cp437Text(messages::MessageId::SystemDefinitionsLabel,
                                  session.language)
            : messages::EquationLabel(
                  problem.variables[static_cast<std::size_t>(error->formula)],
                  session.language));
    return false;
  }
  compute::Solved* solved = result.solved();
  if (solved == nullptr) {
    return false;  // cancelled: back to the dialog
  }
  PhaseExplorer explorer(problem, std::move(*solved), session.language);
  ShowExplorer(explorer, SystemPictureTitle(problem, session.language),
               session.language, session.picture_outputs);
  return true;
}

void ShowSystemAndOfferToSave(Session& session) {
  if (!ShowSystemPicture(session)) {
    return;
  }
  std::unique_ptr<tv::TDialog> question = MakeSaveQuestion(session.language);
  if (tv::Desktop()->ExecView(*question) == tv::cmYes) {
    SaveSystemAs(session);
  }
}

}  // namespace ui
