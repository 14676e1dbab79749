#pragma once

// The desktop's one list of named parameters, shared by the equation and
// the system: the Parameter dialog sets it for both; the system dialog
// takes the list of the system problem file (QKR.SYS) the first time it
// starts in a run, unless the Parameter dialog set one before, and its
// "~B~ild" stores the list in that file. QKR.PAR holds no parameters.

#include "model/parameter.h"
#include "ui/session.h"

namespace ui {

/// Makes `parameters` the list of the session's problem and system.
void SetSessionParameters(Session& session, model::Parameters parameters);

/// After the system dialog read the system problem file into
/// `session.system`: the first time in a run (and the Parameter dialog set
/// no list yet) the file's parameters become the session's list; otherwise
/// the session's list replaces the file's in the system.
void JoinSystemParameters(Session& session);

}  // namespace ui
