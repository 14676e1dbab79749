#pragma once

// Trajectories of a system: integrated forward and backward in t from a
// start by the binary64 engine, each side stopped by its time, a box, a
// step budget, a fault or stiffness, and kept at the picture's spacing from
// the engine's dense output.

#include <optional>
#include <span>
#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "compute/trace_sides.h"
#include "model/method.h"
#include "solver/integrate_ode.h"

namespace compute {

/// At most this many points are kept on each side of a trajectory; a side
/// that would keep more ends as if its step budget ran out.
inline constexpr std::size_t kMaxTrajectoryPoints = 100000;

/// Outside the view a trajectory keeps a point where it moved this many
/// times the spacing.
inline constexpr long double kOutsideSpacing = 8.0L;

/// A rectangle of the plane; a side of a trajectory ends when it leaves it.
struct Box {
  long double x_min = 0.0L;
  long double x_max = 0.0L;
  long double y_min = 0.0L;
  long double y_max = 0.0L;
  bool Contains(long double x, long double y) const {
    return x >= x_min && x <= x_max && y >= y_min && y <= y_max;
  }
};

/// The view widened by twice its width and height on each side.
Box BoxAround(const ViewRange& view);

/// How one trajectory is traced.
struct TraceSettings {
  model::Method method = model::Method::Dopri5;
  double rtol = 1e-9;
  double atol = 1e-9;
  /// The length of time each side runs (> 0).
  long double span = 0.0L;
  /// The picture's axes: which coordinates the points' x and y are.
  PlotAxes axes;
  /// Each side ends on the first point outside this box (kept).
  std::optional<Box> box;
  /// The picture's view: outside it points are kept at kOutsideSpacing
  /// times the spacing (only lines that come back into it need them).
  std::optional<Box> view;
  /// A point is kept where x or y moved by at least this much since the
  /// last kept one, read from the dense output inside long steps (0: the
  /// end of every accepted step); a side's last point always.
  long double x_spacing = 0.0L;
  long double y_spacing = 0.0L;
  /// Events located on each side (compiled against the field's system;
  /// must outlive the tracing): a stopping one ends the side at its first
  /// zero, which is then the side's last point. With a section among them
  /// a side that has kept kMaxTrajectoryPoints points runs on to its end
  /// (the section's points come from all of it) and keeps no more.
  const CompiledEvents* events = nullptr;
};

/// A start: the time and the whole state there.
struct StartState {
  double t = 0.0;
  std::vector<double> state;
};

/// The trajectory through `start`: forward and/or backward for
/// settings.span each. A fault ends only the side it happens on (the first
/// one is kept in fault_at and fault). A side that runs its whole time ends
/// exactly on start.t ± span. Points come in rising t, the start among
/// them. Throws CancelRequest when `progress` says stop. With `steps`, one
/// record per accepted step of the forward side.
Trajectory TraceTrajectory(SystemField& field,
                           const StartState& start,
                           Sides sides,
                           const TraceSettings& settings,
                           ProgressReporter& progress,
                           std::vector<StepRecord>* steps = nullptr);

/// One run of the engine with the settings' method and tolerances and the
/// side's step budget, from (t0, y) towards t1, `observer` watching; y ends
/// as the state at the outcome's t.
solver::OdeOutcome RunEngine(SystemField& field,
                             double t0,
                             double t1,
                             const TraceSettings& settings,
                             solver::OdeObserver& observer,
                             std::vector<double>& y);

/// The states of the trajectory from `start` to t1 every `dt` (> 0) after
/// start.t, read from the dense output of one run, the start first; fewer
/// when the run ends early.
std::vector<SampledState> SampleTrajectory(SystemField& field,
                                           const StartState& start,
                                           double t1,
                                           const TraceSettings& settings,
                                           double dt);

/// The box the forward side from `start` spans in the plot's coordinates
/// over settings.span (a few points of the dense output inside each step
/// included), without keeping any point: the first pass of a picture
/// whose view is fitted to the problem's trajectory. Throws
/// CancelRequest when `progress` says stop.
Box RangeOfTrajectory(SystemField& field,
                      const StartState& start,
                      const TraceSettings& settings,
                      ProgressReporter& progress);

/// At most this many threads trace the starts of one TraceBothWays.
inline constexpr std::size_t kMaxTraceThreads = 8;

/// TraceTrajectory both ways through each of `starts`, in their order. On
/// a machine with more than one processor up to kMaxTraceThreads threads
/// share the starts, each with a field of its own; each trajectory depends
/// only on its start, so the result is the same to the bit. A cancel
/// (CancelRequest) stops every thread.
std::vector<Trajectory> TraceBothWays(const CompiledSystem& system,
                                      const std::vector<StartState>& starts,
                                      const TraceSettings& settings,
                                      ProgressReporter& progress);

}  // namespace compute
