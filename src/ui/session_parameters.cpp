#include "ui/session_parameters.h"

#include <utility>

namespace ui {

void SetSessionParameters(Session& session, model::Parameters parameters) {
  session.parameters = std::move(parameters);
  session.parameters_chosen = true;
}

void TakeStoredSystem(Session& session, model::SystemProblem system) {
  model::Parameters parameters = std::move(system.parameters);
  system.parameters.clear();
  session.system = std::move(system);
  if (!session.parameters_chosen) {
    SetSessionParameters(session, std::move(parameters));
  }
}

void TakeLoadedSystem(Session& session, model::SystemProblem system) {
  model::Parameters parameters = std::move(system.parameters);
  system.parameters.clear();
  session.system = std::move(system);
  SetSessionParameters(session, std::move(parameters));
}

model::Problem ProblemToCompute(const Session& session) {
  model::Problem problem = session.problem;
  problem.parameters = session.parameters;
  return problem;
}

model::SystemProblem SystemToCompute(const Session& session) {
  model::SystemProblem system = session.system;
  system.parameters = session.parameters;
  return system;
}

}  // namespace ui
