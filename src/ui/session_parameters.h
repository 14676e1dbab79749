#pragma once

// The desktop's one list of named parameters, shared by the equation and
// the system: Session::parameters. The Parameter dialog sets it; the system
// dialog takes the list of the system problem file (QKR.SYS) the first time
// it starts in a run, unless a list was set before; a system file loaded
// with "~L~aden" brings its list. The session's problem and system hold no
// parameters: the records that are computed or written to a system file get
// the list here. QKR.PAR holds no parameters.

#include "model/parameter.h"
#include "model/problem.h"
#include "model/system_problem.h"
#include "ui/session.h"

namespace ui {

/// Makes `parameters` the session's list (the Parameter dialog's OK).
void SetSessionParameters(Session& session, model::Parameters parameters);

/// Makes `system`, read from the system problem file when the system dialog
/// starts, the session's system. Its parameters become the session's list
/// the first time in a run (no list was set yet); otherwise they are
/// dropped and the session's list stays.
void TakeStoredSystem(Session& session, model::SystemProblem system);

/// Makes `system`, a system file chosen with "~L~aden", the session's
/// system; its parameters become the session's list.
void TakeLoadedSystem(Session& session, model::SystemProblem system);

/// The session's problem with the session's list: what the equation
/// computes with.
model::Problem ProblemToCompute(const Session& session);

/// The session's system with the session's list: what is computed and what
/// a system file stores.
model::SystemProblem SystemToCompute(const Session& session);

}  // namespace ui
