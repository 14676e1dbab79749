#include "ui/plot_dialogs.h"

#include <filesystem>
#include <optional>
#include <string>

#include "files/file_io.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/system_file.h"
#include "messages/text.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/event.h"
#include "tv/file_dialog.h"
#include "tv/message_box.h"
#include "ui/message_texts.h"
#include "ui/session_parameters.h"
#include "ui/show_plot.h"
#include "ui/show_system.h"

namespace ui {

namespace {

constexpr char kWildcard[] = "*.QKR";
constexpr char kSystemWildcard[] = "*.SYS";

// Runs a plot-file dialog; the chosen full path, or nothing on Cancel.
std::optional<std::string> AskPlotFileName(messages::MessageId title,
                                           std::uint16_t button,
                                           messages::Language language,
                                           const char* wildcard = kWildcard) {
  tv::TFileDialog dialog(
      wildcard, messages::Cp437Text(title, language),
      messages::Cp437Text(messages::MessageId::FileNameLabel, language), button,
      kPlotFileHistory);
  if (tv::Desktop()->ExecView(dialog) == tv::cmCancel) {
    return std::nullopt;
  }
  return dialog.GetFileName();
}

// True when anything stands at `name`, also a file this user may not read
// or a dangling link: saving would replace it, so the user is asked first.
bool NameTaken(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

// A system problem file chosen in the load dialog: its system becomes the
// session's (the system dialog shows it next) and its phase picture is
// computed and shown.
void LoadSystemProblem(Session& session, const std::string& name) {
  model::SystemProblem system;
  if (std::optional<files::FileError> error =
          files::ReadSystemFile(name, system)) {
    ShowFileError(*error, session.language);
    return;
  }
  TakeLoadedSystem(session, std::move(system));
  // The system dialog starts from the last system: this one.
  if (std::optional<files::FileError> error =
          files::SaveSystem(SystemToCompute(session), session.system_file)) {
    ShowFileError(*error, session.language);
  }
  ShowSystemPicture(session);
}

}  // namespace

void LoadPlot(Session& session) {
  while (std::optional<std::string> name =
             AskPlotFileName(messages::MessageId::OpenFileTitle,
                             tv::fdOpenButton, session.language)) {
    session.plot_file_name = *name;
    if (!files::FileExists(*name)) {
      tv::MessageBox(FileNotFoundText(session.language),
                     tv::mfError | tv::mfOKButton);
    } else if (files::IsSystemFile(*name)) {
      LoadSystemProblem(session, *name);
    } else if (std::optional<files::FileError> error = files::ReadPlotFile(
                   *name, session.problem.formula, *session.plot)) {
      ShowFileError(*error, session.language);
    } else {
      ui::ShowPlot(*session.plot, session.problem.formula, session.language,
                   session.picture_outputs,
                   files::StoredPictureAccuracy(session.parameter_file));
    }
  }
}

void SavePlot(Session& session) {
  std::optional<std::string> name = AskPlotFileName(
      messages::MessageId::SaveFileTitle, tv::fdOkButton, session.language);
  if (!name) {
    return;
  }
  session.plot_file_name = *name;
  if (NameTaken(*name) && tv::MessageBox(OverwriteText(session.language),
                                         tv::mfInformation | tv::mfOKButton |
                                             tv::mfCancelButton) != tv::cmOK) {
    return;
  }
  // The write replaces an existing file by renaming over it, so the old
  // file stays whole until the new one is complete.
  if (std::optional<files::FileError> error =
          files::WritePlotFile(*name, session.problem.formula, *session.plot)) {
    ShowFileError(*error, session.language);
  }
}

void SaveSystemAs(Session& session) {
  std::optional<std::string> name =
      AskPlotFileName(messages::MessageId::SaveFileTitle, tv::fdOkButton,
                      session.language, kSystemWildcard);
  if (!name) {
    return;
  }
  if (NameTaken(*name) && tv::MessageBox(OverwriteText(session.language),
                                         tv::mfInformation | tv::mfOKButton |
                                             tv::mfCancelButton) != tv::cmOK) {
    return;
  }
  if (std::optional<files::FileError> error =
          files::SaveSystem(SystemToCompute(session), *name)) {
    ShowFileError(*error, session.language);
  }
}

}  // namespace ui
