#pragma once

// Trajectories of a system: integrated forward and backward in t from a
// start, each side stopped by its time, a box, a step budget or a fault.

#include <optional>
#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"

namespace compute {

/// At most this many points are kept on each side of a trajectory; a side
/// that would keep more ends as if its step budget ran out.
inline constexpr std::size_t kMaxTrajectoryPoints = 20000;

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
  long double accuracy = 0.0L;
  /// The length of time each side runs (> 0).
  long double span = 0.0L;
  /// Each side ends on the first point outside this box (kept).
  std::optional<Box> box;
  /// A point is kept where x or y moved by at least this much since the
  /// last kept one (0: every accepted step); a side's last point always.
  long double x_spacing = 0.0L;
  long double y_spacing = 0.0L;
};

/// Which sides of a trajectory to trace.
enum class Sides { Forward, Backward, Both };

/// The trajectory through `start` (Real6 values): forward and/or backward
/// for settings.span each (the backward side runs the mirrored system
/// forward, t → −t, as the scalar tracer does). A fault
/// ends only the side it happens on (the first one is kept in fault_at and
/// fault). A side that runs its whole time ends exactly on start.t ±
/// span (its last step shortened to end there). Points come in rising t,
/// the start among them. Throws
/// CancelRequest when `progress` says stop.
Trajectory TraceTrajectory(SystemField& field,
                           TimedPoint start,
                           Sides sides,
                           const TraceSettings& settings,
                           ProgressReporter& progress,
                           std::vector<SystemStepRecord>* steps = nullptr);

/// TraceTrajectory both ways through each of `starts`, in their order. On
/// a machine with more than one processor a second thread traces every
/// second start with a field of its own, so a view full of trajectories
/// redraws in about half the time; each trajectory depends only on its
/// start, so the result is the same to the bit. `progress` hears of the
/// first thread's steps and counts the second's trajectories as parts
/// done beside them. A cancel (CancelRequest) stops both threads.
std::vector<Trajectory> TraceBothWays(SystemField& field,
                                      const std::vector<TimedPoint>& starts,
                                      const TraceSettings& settings,
                                      ProgressReporter& progress);

}  // namespace compute
