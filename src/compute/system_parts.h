#pragma once

// The parts of a system's picture one at a time: the trajectories through
// added starts and the layers of the plane (nullclines, equilibria,
// separatrices). Solve computes a whole picture from them; the
// explorer computes only the part a key changed, and gets the same picture
// as Solve would give for what it now shows.

#include <optional>
#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"
#include "model/ode_problem.h"
#include "model/value_point.h"

namespace compute {

/// The layers of the plane a picture has computed besides its
/// trajectories.
struct PlaneLayers {
  bool nullclines = false;
  bool equilibria = false;
  /// The separatrices of every saddle (they need the equilibria too).
  bool separatrices = false;
  friend bool operator==(const PlaneLayers&, const PlaneLayers&) = default;
};

/// How the trajectories of `problem` are traced in a picture with `axes`:
/// its method, tolerances and t range, no box and no spacing yet (InView
/// adds them).
TraceSettings TraceSettingsOf(const model::OdeProblem& problem,
                              const PlotAxes& axes);

/// `settings` for the picture of `view`: each side ends outside the box
/// around the view (BoxAround), and points are kept an 800th of the view
/// apart.
TraceSettings InView(TraceSettings settings, const ViewRange& view);

/// The starts at `problem_start`.t through each of `points` of the plot's
/// plane: the problem's start state with the plotted variables replaced (a
/// time axis sets none).
std::vector<StartState> StartsThrough(const std::vector<model::Point>& points,
                                      const PlotAxes& axes,
                                      const StartState& problem_start);

/// Brings the layers of `solved` from `have` (what it holds now) to `want`:
/// computes only the layers `want` adds, in the view and plane of `solved`
/// with `settings` (InView of its view), and clears those `want` drops.
/// Beyond the plane of a system of two only the equilibria count; there
/// they are searched in the box the trajectories span, so pass
/// have.equilibria false after the trajectories changed. The result is what
/// Solve computes with `want`. `field` is that of solved.system with
/// the rest set to solved.start. Throws CancelRequest when `progress` says
/// stop, before anything of `solved` changed.
void UpdatePlaneLayers(SystemField& field,
                       long double t0,
                       const TraceSettings& settings,
                       const PlaneLayers& have,
                       const PlaneLayers& want,
                       ProgressReporter& progress,
                       Solved& solved);

/// UpdatePlaneLayers for the picture `solved` of `problem` (the problem it
/// was computed for, parameters included). False when `progress` said stop;
/// `solved` is then unchanged.
bool ChangePlaneLayers(const model::OdeProblem& problem,
                       const PlaneLayers& have,
                       const PlaneLayers& want,
                       const ProgressCallback& progress,
                       Solved& solved);

/// Keeps the problem's trajectory and the first `kept` added ones of
/// `solved`, and appends those through `starts` (points of its plane),
/// each traced both ways exactly as Solve traces options.starts in
/// the same view. With layers.equilibria beyond the plane of two, the
/// equilibria are searched again in the box the trajectories now span.
/// False when `progress` said stop; `solved` is then unchanged.
/// Precondition: kept + 1 <= solved.trajectories.size().
bool ReplaceAddedTrajectories(const model::OdeProblem& problem,
                              std::size_t kept,
                              const std::vector<model::Point>& starts,
                              const PlaneLayers& layers,
                              const ProgressCallback& progress,
                              Solved& solved);

}  // namespace compute
