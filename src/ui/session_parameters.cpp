/*
 * Keeps the parameter lists of problem and system equal, with parameters_chosen deciding which one
 * wins after a load.
 */
#include "ui/session_parameters.h"

#include <utility>

namespace ui {

void SetSessionParameters(Session& session, model::Parameters parameters) {
  // Copied first, because the next line moves the list away.
  session.system.parameters = parameters;
  session.problem.parameters = std::move(parameters);
  session.parameters_chosen = true;
}

void JoinSystemParameters(Session& session) {
  if (session.parameters_chosen) {
    session.system.parameters = session.problem.parameters;
  } else {
    SetSessionParameters(session, session.system.parameters);
  }
}

}  // namespace ui
