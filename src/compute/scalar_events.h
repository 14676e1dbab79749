#pragma once

// The events of the single equation in its own computation: located on a
// cubic Hermite interpolant over each accepted step of the range pass
// (from the step's ends and their slopes), which leaves the steps, the
// picture and the plot file as they are.

#include <vector>

#include "compute/events.h"
#include "compute/progress_reporter.h"
#include "solver/formula_slope.h"
#include "solver/integrator.h"

namespace compute {

/// The events of `events` (compiled against EventNamesOf the problem;
/// `names` holds its parameters) on the solution of f from input.x_min to
/// input.x_max, in rising x, each with the state (x, y), up to the first
/// one of a stopping event. The run repeats the range pass step for step;
/// a fault ends it with the events found before. Throws CancelRequest
/// when `progress` says stop.
std::vector<EventPoint> LocateScalarEvents(
    solver::FormulaSlope& f,
    const solver::IntegrationInput& input,
    const CompiledSystem& names,
    const CompiledEvents& events,
    ProgressReporter& progress);

}  // namespace compute
