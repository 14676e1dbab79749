#pragma once

// solve --sweep: the problem's curve for several values of a parameter in
// one picture, for the single equation and for a system alike.

#include "cli/parameter_options.h"
#include "cli/parameter_runs.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/problem.h"

namespace cli {

/// Computes the single equation's curve for every value of `sweep` (the
/// problem's parameters hold the sweep's name). First each value's curve
/// is traced across the problem's x range for its y range; then every
/// curve is computed in one view holding all of them (x: the problem's
/// range, y: every curve's range there, up to a fault). The result is the
/// first value's picture in that view, its curves the sweep's in order and
/// then the added solutions of `options.starts`; `extras` gets the values,
/// colours and legend (in `language`, as the progress line). When no curve
/// has a point in the range, the first value's failure is returned.
compute::Result SolveSweep(const model::Problem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language);

/// The same for a system: first each value's trajectory in its own fitted
/// view (unless `options.view` is given), then all of them again in one
/// view holding every one of those. The first value's picture keeps its
/// field, nullclines, equilibria and separatrices as `options` asks.
/// Cancelled or a compile error as Solve gives them.
compute::Result SolveSweep(const model::OdeProblem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language);

}  // namespace cli
