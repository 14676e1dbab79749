#pragma once

// Lyapunov exponents of a trajectory: the variational equations with n
// tangent vectors ride along with the state, and the tangents are made
// orthonormal again (QR) after every accepted step; the logarithms of R's
// diagonal, summed over the last nine tenths of the time and divided by
// that time, are the spectrum.

#include <optional>
#include <span>
#include <vector>

#include "compute/progress_reporter.h"
#include "model/method.h"
#include "solver/ode_system.h"

namespace compute {

/// How the variational equations are integrated.
struct LyapunovSettings {
  model::Method method = model::Method::Dop853;
  double rtol = 1e-9;
  double atol = 1e-9;
  /// Accepted steps before the computation gives up.
  long max_steps = 2000000;
};

/// The Lyapunov exponents of the trajectory of `f` from (t0, start) over
/// t0 … t1 (t0 < t1), largest first, n of them for n = f.Dimension(). The
/// first tenth of the time is a transient: the tangents turn towards the
/// directions of growth there, and the average of log |R_ii| runs over
/// t0 + (t1 − t0)/10 … t1 only.
///
/// The tangents are orthonormalised after each accepted step, not at
/// fixed intervals: at the start of every step they have length 1, so the
/// error control (rtol, atol on every component) weighs them as it weighs
/// an O(1) state, and within one step they part by no more than the
/// accuracy lets a step grow them, whatever the problem's time scale is;
/// an interval would have to be chosen per problem (a fixed 0.1 loses
/// λ3 − λ1 ≈ −15 of Lorenz's system to rounding within a few intervals).
/// The engine runs one step at a time, each run resumed with the step the
/// control proposed (OdeOutcome::next_step), at the cost of one evaluation
/// of f per step. Nothing when the trajectory faults, turns stiff or takes
/// more than settings.max_steps steps. Throws CancelRequest when
/// `progress` says stop.
std::optional<std::vector<double>> LyapunovExponents(
    solver::OdeSystem& f,
    double t0,
    double t1,
    std::span<const double> start,
    const LyapunovSettings& settings,
    ProgressReporter& progress);

}  // namespace compute
