#pragma once

// The branch of cycles born at a Hopf point, followed in the parameter by
// Newton shooting: the first cycle from the equilibrium plus a small circle
// in the plane of the critical eigenvector, with the period 2π/ω; each next
// one from the cycle before it (its state and period carried on along the
// secant of the last two), the parameter's step halved when the shooting
// fails and grown while it succeeds.

#include "compute/continuation.h"
#include "compute/progress_reporter.h"
#include "compute/system_field.h"

namespace compute {

/// The cycles of the Hopf point `hopf` of a branch of `system`'s
/// equilibria, its parameter `parameter` (an index into
/// system.parameters, which this changes and puts back) running within
/// [lo, hi]. The branch's first point is the Hopf point itself (a cycle of
/// amplitude 0 and period 2π/ω); then the cycles on the side of the Hopf
/// point where they exist, until the parameter leaves the range (Range),
/// the period grows past `period_limit` times 2π/ω (Period: a homoclinic
/// orbit is near), the shooting fails even at the smallest step (Stalled),
/// or kMaxCyclePoints are taken. Empty when no cycle is found on either
/// side. Throws CancelRequest when the progress callback says stop.
Branch FollowCycles(CompiledSystem& system,
                    int parameter,
                    const SpecialPoint& hopf,
                    double lo,
                    double hi,
                    double period_limit,
                    ProgressReporter& progress);

/// At most this many cycles on one branch.
inline constexpr int kMaxCyclePoints = 400;

}  // namespace compute
