#pragma once

// The one trace of every problem's trajectories: the backward side, the
// start, the forward side, each side stepped by the problem's own
// integrator (the single equation's 6-byte pass or the binary64 engine),
// the first fault of either kept.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "compute/result.h"
#include "real/fault.h"

namespace compute {

/// Which sides of a trajectory to trace.
enum class Sides { Forward, Backward, Both };

/// How one side of a trajectory ended, and for a fault the point reached.
struct SideEnd {
  TrajectoryEnd end = TrajectoryEnd::Reached;
  std::optional<real::Fault> fault;
  TimedPoint at;
  /// The whole state at `at` for a fault of a system (empty otherwise).
  std::vector<double> state;
};

namespace detail {

// Reverses the points (and their n states each) kept from `first` on.
inline void ReverseFrom(std::size_t first,
                        std::size_t n,
                        Trajectory& trajectory) {
  if (trajectory.points.size() <= first) {
    return;
  }
  std::reverse(trajectory.points.begin() + static_cast<std::ptrdiff_t>(first),
               trajectory.points.end());
  const std::size_t count = trajectory.points.size() - first;
  for (std::size_t a = 0, b = count - 1; a < b; ++a, --b) {
    std::swap_ranges(trajectory.states.begin() +
                         static_cast<std::ptrdiff_t>((first + a) * n),
                     trajectory.states.begin() +
                         static_cast<std::ptrdiff_t>((first + a + 1) * n),
                     trajectory.states.begin() +
                         static_cast<std::ptrdiff_t>((first + b) * n));
  }
}

inline void NoteFault(const SideEnd& side, Trajectory& trajectory) {
  if (side.fault && !trajectory.fault_at) {
    trajectory.fault_at = side.at;
    trajectory.fault_state = side.state;
    trajectory.fault = *side.fault;
  }
}

}  // namespace detail

/// Traces `sides` of `trajectory` from its start and start_state (set by
/// the caller): `trace_side(direction, trajectory)` steps one side
/// (direction −1 backward, +1 forward), appending its points and states in
/// the order it reaches them, and says how it ended. The backward side's
/// points are turned to rising t and the start put between the sides; the
/// first fault, backward before forward, is the trajectory's.
template <class TraceOneSide>
void TraceSides(Sides sides,
                TraceOneSide&& trace_side,
                Trajectory& trajectory) {
  const std::size_t n = trajectory.start_state.size();
  if (sides != Sides::Forward) {
    const SideEnd side = trace_side(-1.0, trajectory);
    trajectory.backward_end = side.end;
    detail::NoteFault(side, trajectory);
    detail::ReverseFrom(0, n, trajectory);
  }
  trajectory.points.push_back(trajectory.start);
  trajectory.states.insert(trajectory.states.end(),
                           trajectory.start_state.begin(),
                           trajectory.start_state.end());
  if (sides != Sides::Backward) {
    const SideEnd side = trace_side(1.0, trajectory);
    trajectory.forward_end = side.end;
    detail::NoteFault(side, trajectory);
  }
}

}  // namespace compute
