#include "ui/system_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "compute/system_definitions.h"
#include "compute/system_field.h"
#include "formula/parameters.h"
#include "formula/system_equations.h"
#include "messages/parameter_texts.h"
#include "messages/system_texts.h"
#include "messages/text.h"
#include "model/method.h"
#include "model/names.h"
#include "model/ode_problem.h"
#include "model/trim.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/message_box.h"
#include "ui/dialog_lines.h"
#include "ui/message_texts.h"
#include "ui/parameter_dialog.h"
#include "ui/session_parameters.h"

namespace ui {

namespace {

using Id = messages::MessageId;

// Names "~N~eu" gives a new equation's variable, the first one free.
constexpr const char* kNewNames[] = {"x", "y", "z", "u", "v", "w", "p",
                                     "q", "r", "s", "a", "b", "c"};

std::string Trimmed(std::string_view text) {
  return std::string(model::Trim(text, " "));
}

// True when `name` names no variable of `data`, parameter or definition.
bool IsFree(const SystemData& data,
            const model::SystemProblem& problem,
            const model::Parameters& parameters,
            std::string_view name) {
  for (const EquationTexts& equation : data.equations) {
    if (model::SameName(model::Trim(equation.name, " "), name)) {
      return false;
    }
  }
  for (const model::Definition& definition : problem.definitions) {
    if (model::SameName(definition.name, name)) {
      return false;
    }
  }
  return !formula::FindParameter(parameters, name);
}

std::string NewName(const SystemData& data,
                    const model::SystemProblem& problem,
                    const model::Parameters& parameters) {
  for (const char* name : kNewNames) {
    if (IsFree(data, problem, parameters, name)) {
      return name;
    }
  }
  for (int k = 1;; ++k) {
    const std::string name = "x" + std::to_string(k);
    if (IsFree(data, problem, parameters, name)) {
      return name;
    }
  }
}

// "~N~eu": a line more with a free name, an empty formula and the start
// value 0; its index, or -1 (with the error shown) when the system has as
// many equations as it may.
int AddEquation(SystemData& data,
                const model::SystemProblem& problem,
                const model::Parameters& parameters,
                messages::Language language) {
  if (data.equations.size() >=
      static_cast<std::size_t>(model::kMaxOdeEquations)) {
    ShowWrappedError(messages::SystemEquationErrorText(
        {formula::SystemEquationErrorKind::TooMany,
         model::kMaxOdeEquations,
         {}},
        language));
    return -1;
  }
  data.equations.push_back({NewName(data, problem, parameters), "",
                            ValueFieldText(real::StoreReal6(0.0L))});
  return static_cast<int>(data.equations.size()) - 1;
}

// "~L~öschen": removes the line `focused` (the last one when it names
// none); the last line left stays, with the error shown.
void RemoveEquation(SystemData& data,
                    int focused,
                    messages::Language language) {
  if (data.equations.size() <= 1) {
    ShowWrappedError(messages::Text(Id::SystemNoEquation, language));
    return;
  }
  const int n = static_cast<int>(data.equations.size());
  const int index = focused >= 0 && focused < n ? focused : n - 1;
  data.equations.erase(data.equations.begin() + index);
}

// The equations' names and formulas checked as the system file checks
// them, and every start value given. On a fault shows its line and returns
// false.
bool EquationsPass(const SystemData& data,
                   const model::Parameters& parameters,
                   messages::Language language) {
  std::vector<std::string> names;
  std::vector<std::string> formulas;
  for (const EquationTexts& equation : data.equations) {
    names.push_back(Trimmed(equation.name));
    formulas.push_back(Trimmed(equation.formula));
  }
  if (auto error = formula::CheckSystemEquations(names, formulas, parameters)) {
    ShowWrappedError(messages::SystemEquationErrorText(*error, language));
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (model::Trim(data.equations[i].start, " ").empty()) {
      ShowWrappedError(
          messages::StartMissingText(static_cast<int>(i), names[i], language));
      return false;
    }
  }
  return true;
}

// What reading the dialog's texts back came to.
enum class ReadBackResult { Ok, BadNumbers, UnknownMethod };

// Converts the texts of `data` into `problem`: the names and formulas
// without blanks around them (as the system problem file keeps them), a
// number that does not convert becomes 0, a known method by its name (case
// ignored; an unknown one keeps the last). Ok when every number converted,
// t0 < t1, e > 0 and the method is known: the system can then be stored
// and computed.
ReadBackResult ReadBack(const SystemData& data, model::SystemProblem& problem) {
  real::ConvStatus status;
  status.conv_ok = true;
  problem.variables.clear();
  problem.formulas.clear();
  problem.start.assign(data.equations.size(), real::Real6{});
  for (std::size_t i = 0; i < data.equations.size(); ++i) {
    const EquationTexts& equation = data.equations[i];
    problem.variables.push_back(Trimmed(equation.name));
    problem.formulas.push_back(Trimmed(equation.formula));
    real::StrToReal(equation.start, problem.start[i], status);
  }
  real::StrToReal(data.t_min, problem.t_min, status);
  real::StrToReal(data.t_max, problem.t_max, status);
  real::StrToReal(data.accuracy, problem.accuracy, status);
  // The dialog's numbers are its fields as shown: a problem file's further
  // digits are gone once they are read back.
  problem.typed = {};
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
// command line does, with the named `parameters`. On a fault shows its box
// and returns false; `problem` keeps its definitions then.
bool ReadDefinitions(const std::string& text,
                     const model::Parameters& parameters,
                     model::SystemProblem& problem,
                     messages::Language language) {
  model::DefinitionList list = model::ParseDefinitionList(text);
  if (list.bad_item) {
    ShowWrappedError(messages::Format(Id::DefinitionNotAssignment, language,
                                      {{"found", *list.bad_item}}));
    return false;
  }
  model::OdeProblem checked = model::OdeProblemOf(problem);
  checked.parameters = parameters;
  checked.definitions = list.definitions;
  if (auto error = compute::CheckDefinitions(checked)) {
    ShowWrappedError(messages::DefinitionErrorText(*error, language));
    return false;
  }
  problem.definitions = std::move(list.definitions);
  return true;
}

// True when the definitions and every formula compile (the grammar of
// systems); else the first error is shown under its line's label, a
// definition as "NAME := FORMULA".
bool FormulasCompile(const model::SystemProblem& problem,
                     messages::Language language) {
  const model::OdeProblem ode = model::OdeProblemOf(problem);
  compute::CompiledSystem compiled;
  const std::optional<compute::ProblemCompileError> error =
      compute::CompileSystem(ode, compiled);
  if (!error) {
    return true;
  }
  const compute::ShownCompileError shown = compute::ShownError(ode, *error);
  const std::string label =
      error->definition
          ? messages::Cp437Text(Id::SystemDefinitionsLabel, language)
          : messages::EquationLabel(
                problem.variables[static_cast<std::size_t>(error->formula)],
                language);
  ShowCompileError(shown.text, shown.error, language, label);
  return false;
}

// "~B~ild" with the texts `data`: checks and reads them into the session's
// system, stores it and shows its picture. Returns the texts the dialog
// shows next: as typed after a fault of the equations or the definitions,
// else those of the system as read.
SystemData Picture(const SystemData& data, Session& session) {
  if (!EquationsPass(data, session.parameters, session.language)) {
    return data;
  }
  const ReadBackResult read = ReadBack(data, session.system);
  if (read != ReadBackResult::Ok) {
    tv::MessageBox(read == ReadBackResult::BadNumbers
                       ? SystemInputErrorText(session.language)
                       : SystemMethodErrorText(model::Trim(data.method, " "),
                                               session.language),
                   tv::mfError | tv::mfOKButton);
    return SystemDataOf(session.system);
  }
  if (!ReadDefinitions(data.definitions, session.parameters, session.system,
                       session.language)) {
    return data;
  }
  if (std::optional<files::FileError> error =
          files::SaveSystem(SystemToCompute(session), session.system_file)) {
    ShowFileError(*error, session.language);
  }
  if (FormulasCompile(SystemToCompute(session), session.language) &&
      session.show_system) {
    session.show_system(session);
  }
  return SystemDataOf(session.system);
}

}  // namespace

void RunSystemDialog(Session& session) {
  model::SystemProblem stored;
  if (std::optional<files::FileError> error =
          files::LoadSystem(stored, session.system_file)) {
    ShowFileError(*error, session.language);
  }
  TakeStoredSystem(session, std::move(stored));
  SystemData data = SystemDataOf(session.system);
  int focus = -1;  // the formula line that gets the focus, if any
  for (;;) {
    std::unique_ptr<SystemDialog> dialog =
        MakeSystemDialog(data, focus, session.language);
    focus = -1;
    const std::uint16_t command = tv::Desktop()->ExecView(*dialog);
    if (command == tv::cmCancel) {
      return;  // Ende and Esc read nothing back
    }
    data = SystemDataFromRecord(dialog->GetData(),
                                static_cast<int>(data.equations.size()));
    if (command == cmAddEquation) {
      focus = AddEquation(data, session.system, session.parameters,
                          session.language);
    } else if (command == cmRemoveEquation) {
      RemoveEquation(data, dialog->FocusedEquation(), session.language);
    } else {
      data = Picture(data, session);
    }
  }
}

}  // namespace ui
