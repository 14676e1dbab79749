#pragma once

#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"

namespace compute {

/// The four branches of every saddle among `equilibria`: each starts a
/// millionth of the view's size (its larger side) beside the saddle along
/// ± an eigenvector and is traced with `settings` (its span and box),
/// forward along the unstable direction and backward along the stable one,
/// from time t. Each curve begins at the saddle and runs outward; a fault
/// ends only its branch.
std::vector<Separatrix> TraceSeparatrices(
    SystemField& field,
    const std::vector<Equilibrium>& equilibria,
    long double t,
    const ViewRange& view,
    const TraceSettings& settings,
    ProgressReporter& progress);

}  // namespace compute
