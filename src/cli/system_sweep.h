#pragma once

// solve --sweep for a system: the problem's trajectory for several values of
// a parameter in one phase picture.

#include "cli/parameter_options.h"
#include "cli/parameter_runs.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"

namespace cli {

/// Computes the problem's trajectory for every value of `sweep` (the
/// problem's parameters hold the sweep's name). First each value's
/// trajectory is computed in its own fitted view; then all of them again in
/// one view holding every one of those. The result is the first value's
/// picture in that view (its field, nullclines, equilibria and separatrices
/// as `options` asks), its trajectories the sweep's in order and then the
/// added ones of `options.starts`; `extras` gets the values, colours and
/// legend. Cancelled or a compile error as SolveSystem gives them.
compute::SystemResult SolveSystemSweep(const model::OdeProblem& problem,
                                       const Sweep& sweep,
                                       compute::SystemOptions options,
                                       RunExtras& extras,
                                       messages::Language language);

}  // namespace cli
