#include "ui/system_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "messages/text.h"
#include "model/method.h"
#include "model/trim.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/message_box.h"
#include "ui/message_texts.h"
#include "ui/session_parameters.h"
#include "ui/system_formula.h"

namespace ui {

namespace {

using Id = messages::MessageId;

// What reading the dialog's texts back came to.
enum class ReadBackResult { Ok, BadNumbers, UnknownMethod };

// Converts the texts of `data` into `problem`: the formulas without blanks
// around them (as the system problem file keeps them), a number that does
// not convert becomes 0, a known method by its name (case ignored; an
// unknown one keeps the last). Ok when every number converted, t0 < t1,
// e > 0 and the method is known: the system can then be stored and
// computed.
ReadBackResult ReadBack(const SystemData& data, model::SystemProblem& problem) {
  real::ConvStatus status;
  status.conv_ok = true;
  problem.dx = std::string(model::Trim(data.dx, " "));
  problem.dy = std::string(model::Trim(data.dy, " "));
  real::StrToReal(data.t_min, problem.t_min, status);
  real::StrToReal(data.t_max, problem.t_max, status);
  real::StrToReal(data.x_start, problem.x_start, status);
  real::StrToReal(data.y_start, problem.y_start, status);
  real::StrToReal(data.accuracy, problem.accuracy, status);
  const std::optional<model::Method> method =
      model::MethodNamed(model::Trim(data.method, " "));
  if (method) {
    problem.method = *method;
  }
  if (!status.conv_ok ||
      !(real::LoadReal6(problem.t_min) < real::LoadReal6(problem.t_max)) ||
      !(real::LoadReal6(problem.accuracy) > 0.0L)) {
    return ReadBackResult::BadNumbers;
  }
  return method ? ReadBackResult::Ok : ReadBackResult::UnknownMethod;
}

// True when both formulas compile; else the first error is shown.
bool FormulasCompile(const model::SystemProblem& problem) {
  const struct {
    const std::string& formula;
    Id label;
  } formulas[] = {{problem.dx, Id::SystemDxLabel},
                  {problem.dy, Id::SystemDyLabel}};
  for (const auto& [formula, label] : formulas) {
    if (std::optional<formula::CompileError> error =
            CheckSystemFormula(formula, problem.parameters)) {
      ShowCompileError(formula, *error, messages::Cp437Text(label));
      return false;
    }
  }
  return true;
}

}  // namespace

void RunSystemDialog(Session& session) {
  if (std::optional<files::FileError> error =
          files::LoadSystem(session.system, session.system_file)) {
    ShowFileError(*error);
  }
  JoinSystemParameters(session);
  for (;;) {
    std::unique_ptr<tv::TDialog> dialog =
        MakeSystemDialog(SystemDataOf(session.system));
    if (tv::Desktop()->ExecView(*dialog) != tv::cmOK) {
      return;  // Ende and Esc read nothing back
    }
    const SystemData data = SystemDataFromRecord(dialog->GetData());
    const ReadBackResult read = ReadBack(data, session.system);
    if (read != ReadBackResult::Ok) {
      tv::MessageBox(read == ReadBackResult::BadNumbers
                         ? SystemInputErrorText()
                         : SystemMethodErrorText(model::Trim(data.method, " ")),
                     tv::mfError | tv::mfOKButton);
      continue;
    }
    if (std::optional<files::FileError> error =
            files::SaveSystem(session.system, session.system_file)) {
      ShowFileError(*error);
    }
    if (FormulasCompile(session.system) && session.show_system) {
      session.show_system(session);
    }
  }
}

}  // namespace ui
