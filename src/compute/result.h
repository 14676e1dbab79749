#pragma once

// What a computation gives, for every problem.
//
// The one design, which solve.h and solve_system.h move to type by type:
// - Result: exactly one of a compile error, the fault that ended the
//   problem's own computation (the single equation's first picture: no
//   picture at all), a cancel, or Solved.
// - Solved: what every problem has: its trajectories (the problem's first,
//   then one per added start), the events found, the steps of the problem's
//   trajectory, the compiled problem and the axes of its picture; and, as
//   optional parts, what only one kind of problem has: the single
//   equation's picture record (model::PlotData, kept byte for byte for the
//   plot file and the first picture) and a system's field, nullclines,
//   equilibria, separatrices, cycles and Lyapunov exponents.
// - Trajectory (below): t and the state by variable at each kept point,
//   with the coordinates of the picture's two axes. The single equation
//   dy/dx = f(x, y) is the configuration t = x with the one variable y: its
//   points are (x, x, y) and its states y. Its values are Real6 values held
//   in extended precision; a Real6 has a 40-bit significand, so each is a
//   double exactly and its state loses nothing.
// - The options: one set of starts, view, events, steps and progress, and
//   the parts only one kind asks for.

#include <optional>
#include <vector>

#include "compute/events.h"
#include "model/value_point.h"
#include "real/fault.h"

namespace compute {

/// A point of the plane: Real6 values (or binary64 ones) held in extended
/// precision.
using Point = model::Point;

/// A fault that ended a curve (or the whole run) and the point reached in
/// the picture's axes: the start of the step being attempted.
struct FaultAt {
  real::Fault kind = real::Fault::InvalidOperation;
  long double x = 0.0L;
  long double y = 0.0L;
};

/// The progress callback asked to stop; nothing was computed.
struct Cancelled {};

/// A point of a trajectory in the picture: the time and the coordinates of
/// the two plot axes there (for the single equation t = x).
struct TimedPoint {
  long double t = 0.0L;
  long double x = 0.0L;
  long double y = 0.0L;
  friend bool operator==(const TimedPoint&, const TimedPoint&) = default;
};

/// Why one side of a trajectory stopped.
enum class TrajectoryEnd {
  Reached,     ///< it ran the whole time asked for (or across the view)
  LeftBox,     ///< it left the box well around the view
  StepBudget,  ///< it took kMaxTrajectorySteps steps
  Fault,       ///< an arithmetic fault (see Trajectory::fault)
  Stiff,       ///< the explicit method found the problem stiff
  Event,       ///< at the first zero of a stopping event
};

/// At most this many accepted steps on each side of one trajectory.
inline constexpr int kMaxTrajectorySteps = 200000;

/// One accepted step of the problem's trajectory: the time and state after
/// it and the step h taken (for the single equation's range pass t = x and
/// the state y, Real6 values and so doubles exactly).
struct StepRecord {
  double t = 0.0;
  std::vector<double> state;
  double h = 0.0;
};

/// One trajectory, its points in order of rising t (the backward side
/// first). `start` is where it was started; for a system's problem
/// trajectory that is the problem's start at t0 and there is no backward
/// side.
struct Trajectory {
  TimedPoint start;
  std::vector<double> start_state;
  std::vector<TimedPoint> points;
  /// The whole state at each point: n values per point, in their order.
  std::vector<double> states;
  TrajectoryEnd forward_end = TrajectoryEnd::Reached;
  TrajectoryEnd backward_end = TrajectoryEnd::Reached;
  /// The fault that ended a side early, with the point reached; the points
  /// up to it are kept.
  std::optional<TimedPoint> fault_at;
  real::Fault fault = real::Fault::InvalidOperation;
  /// The events found on it (sections included), in order of rising t.
  std::vector<EventPoint> events;

  /// The fault that ended a side, in the picture's axes; none when both
  /// sides ended without one.
  std::optional<FaultAt> PlaneFault() const {
    if (!fault_at) {
      return std::nullopt;
    }
    return FaultAt{fault, fault_at->x, fault_at->y};
  }
  /// The points in the picture's axes, for drawing.
  std::vector<Point> PlanePoints() const {
    std::vector<Point> plane;
    plane.reserve(points.size());
    for (const TimedPoint& point : points) {
      plane.push_back({point.x, point.y});
    }
    return plane;
  }
};

}  // namespace compute
