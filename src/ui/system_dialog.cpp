#include "ui/system_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "compute/system_definitions.h"
#include "compute/system_field.h"
#include "messages/parameter_texts.h"
#include "messages/text.h"
#include "model/method.h"
#include "model/ode_problem.h"
#include "model/trim.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/message_box.h"
#include "ui/message_texts.h"
#include "ui/parameter_dialog.h"
#include "ui/session_parameters.h"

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

// Reads the definitions' line into `problem` and checks them as the
// command line does. On a fault shows its box and returns false; `problem`
// keeps its definitions then.
bool ReadDefinitions(const std::string& text, model::SystemProblem& problem) {
  model::DefinitionList list = model::ParseDefinitionList(text);
  if (list.bad_item) {
    ShowWrappedError(messages::Format(Id::DefinitionNotAssignment,
                                      {{"found", *list.bad_item}}));
    return false;
  }
  model::OdeProblem checked = model::OdeProblemOf(problem);
  checked.definitions = list.definitions;
  if (auto error = compute::CheckDefinitions(checked)) {
    ShowWrappedError(messages::DefinitionErrorText(*error));
    return false;
  }
  problem.definitions = std::move(list.definitions);
  return true;
}

// True when the definitions and both formulas compile (the grammar of
// systems); else the first error is shown under its line's label, a
// definition as "NAME := FORMULA".
bool FormulasCompile(const model::SystemProblem& problem) {
  const model::OdeProblem ode = model::OdeProblemOf(problem);
  compute::CompiledSystem compiled;
  const std::optional<compute::SystemCompileError> error =
      compute::CompileSystem(ode, compiled);
  if (!error) {
    return true;
  }
  const compute::ShownCompileError shown = compute::ShownError(ode, *error);
  const Id label = error->definition     ? Id::SystemDefinitionsLabel
                   : error->formula == 0 ? Id::SystemDxLabel
                                         : Id::SystemDyLabel;
  ShowCompileError(shown.text, shown.error, messages::Cp437Text(label));
  return false;
}

}  // namespace

void RunSystemDialog(Session& session) {
  if (std::optional<files::FileError> error =
          files::LoadSystem(session.system, session.system_file)) {
    ShowFileError(*error);
  }
  JoinSystemParameters(session);
  // The texts as typed, shown again after a bad definition.
  std::optional<SystemData> typed;
  for (;;) {
    std::unique_ptr<tv::TDialog> dialog =
        MakeSystemDialog(typed ? *typed : SystemDataOf(session.system));
    typed.reset();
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
    if (!ReadDefinitions(data.definitions, session.system)) {
      typed = data;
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
