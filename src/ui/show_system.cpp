#include "ui/show_system.h"

#include <utility>

#include "compute/solve_system.h"
#include "messages/text.h"
#include "ui/explorer/phase_explorer.h"
#include "ui/message_texts.h"
#include "ui/progress_box.h"
#include "ui/show_plot.h"

namespace ui {

namespace {

compute::SystemResult SolveWithProgress(const model::SystemProblem& system) {
  ProgressBox progress_box;
  compute::SystemOptions options;
  options.progress = progress_box.Callback();
  return compute::SolveSystem(system, options);
}

}  // namespace

void ShowSystemPicture(Session& session) {
  compute::SystemResult result = SolveWithProgress(session.system);
  if (const compute::SystemCompileError* error = result.compile_error()) {
    const bool dx = error->formula == 0;
    ShowCompileError(dx ? session.system.dx : session.system.dy, error->error,
                     messages::Cp437Text(dx ? messages::MessageId::SystemDxLabel
                                            : messages::MessageId::SystemDyLabel));
    return;
  }
  compute::SystemSolved* solved = result.solved();
  if (solved == nullptr) {
    return;  // cancelled: back to the dialog
  }
  PhaseExplorer explorer(session.system, std::move(*solved));
  ShowExplorer(explorer, SystemPictureTitle(session.system),
               session.picture_outputs);
}

}  // namespace ui
