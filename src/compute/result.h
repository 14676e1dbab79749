#pragma once

// What a computation gives, for every problem.
//
// The one design (Solve gives it for every kind of problem):
// - Result: exactly one of a compile error (the single equation's is that
//   of formula 0), the fault that ended the problem's own computation (the
//   single equation's first picture: no picture at all), a cancel, or
//   Solved.
// - Solved: what every problem has: its trajectories (the problem's first,
//   then one per added start) with the events found on each, the steps of
//   the problem's trajectory, the compiled events and the axes of its
//   picture; then the parts that only one kind of problem has: the single
//   equation's picture record (model::PlotData, kept byte for byte for the
//   plot file and the first picture) and its compiled formula; a system's
//   compiled field, nullclines, equilibria, separatrices, samples, cycles
//   and Lyapunov exponents.
// - Trajectory (below): t and the state by variable at each kept point,
//   with the coordinates of the picture's two axes. The single equation
//   dy/dx = f(x, y) is the configuration t = x with the one variable y: its
//   points are (x, x, y) and its states y. Its values are Real6 values held
//   in extended precision; a Real6 has a 40-bit significand, so each is a
//   double exactly and its state loses nothing.
// - StepRecord: t, the state and h of one accepted step.
// - SolveOptions (solve_options.h): one set of starts, view, events, steps
//   and progress, and the parts only one kind asks for.

#include <array>
#include <complex>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "compute/events.h"
#include "compute/periodic_orbit.h"
#include "compute/solve_options.h"
#include "compute/system_field.h"
#include "formula/code_field.h"
#include "formula/compile_formula.h"
#include "model/axis_scale.h"
#include "model/plot_data.h"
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
/// side. A start of the single equation that is no Real6 value gives a
/// trajectory with only its fault: no points, no state.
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
  /// A system's whole state at fault_at, n values (empty for the single
  /// equation, whose fault_at is its state).
  std::vector<double> fault_state;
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

/// A traced curve of the plane (a nullcline or a separatrix), as values.
struct Polyline {
  std::vector<model::Point> points;
};

/// The kind of an equilibrium, from the eigenvalues of its linearisation.
enum class EquilibriumKind { Saddle, Node, Spiral, Center, Degenerate };

/// An equilibrium of a system of n variables, as both ways of finding them
/// give it (the plane's nullcline crossings for a plane of two, the search
/// box beyond) and ClassifyEquilibrium classifies it.
struct Equilibrium {
  /// The state where f = 0 (n values).
  std::vector<double> at;
  EquilibriumKind kind = EquilibriumKind::Degenerate;
  /// True when every eigenvalue has a negative real part (an attracting
  /// node or spiral), false when one has a positive real part (a saddle
  /// too); empty for a center or a degenerate case.
  std::optional<bool> stable;
  /// The number of eigenvalues with a positive real part: the dimension
  /// of the unstable manifold (0 … n).
  int unstable_dimension = 0;
  /// The n eigenvalues in rising order of the real part, then of the
  /// imaginary part (so a saddle's stable one and the negative one of a
  /// complex pair first).
  std::vector<std::complex<double>> eigenvalues;
  /// For a saddle of two variables: the unit eigenvectors in the plane of
  /// eigenvalues[0] (the stable one) and eigenvalues[1], where its
  /// separatrices start.
  std::array<model::Point, 2> eigenvectors{};

  /// The point of the plane of the first two variables (n >= 2).
  model::Point PlanePoint() const { return {at[0], at[1]}; }
};

/// One branch of a saddle's stable or unstable manifold.
struct Separatrix {
  int equilibrium = 0;  ///< index into Solved::equilibria
  bool stable = false;  ///< true: the stable manifold (integrated backward)
  Polyline curve;
};

/// A point of the problem's trajectory at a sampling time.
struct SampledState {
  double t = 0.0;
  std::vector<double> state;
};

/// A cycle as a picture shows it: the numbers, one period as a line in
/// the picture's axes (a trajectory of its own from the cycle's state),
/// and with SolveOptions::sample one period at that spacing.
struct ShownCycle {
  Cycle cycle;
  Trajectory curve;
  std::vector<SampledState> samples;
};

/// A computation that went through: what every problem has, then the
/// parts of one kind of problem (empty for the other).
struct Solved {
  /// Axes x and y by the 1-2-5 rule: the single equation's fitted to its
  /// x range and its solution's y range (the first picture) or to the
  /// view; a system's to the problem's trajectory or to the view.
  model::AxisScale scale;
  /// Trajectory 0 is the problem's, then one per start in the order given.
  /// The single equation's is the configuration t = x with the one
  /// variable y; its trajectory 0 has points only when asked for, or when a
  /// view is given: then it is traced through (x_min, y_start) across the
  /// view, and a fault ends only this curve.
  std::vector<Trajectory> trajectories;
  /// One per accepted step of the problem's trajectory (the single
  /// equation's range pass), when asked for.
  std::vector<StepRecord> steps;
  /// The compiled events and sections, in the order asked for; those found
  /// are on each trajectory (the single equation's on trajectory 0 only,
  /// none after the first zero of a stopping event).
  CompiledEvents compiled_events;

  // The single equation's part.
  /// The picture record: axes, labels and curve 0's pixels (the first
  /// picture exactly when no view is given); null for a system. In a view
  /// its curve holds only the visible pixels of curve 0 (the top left
  /// corner when none is visible): draw curve 0 from `trajectories[0]`
  /// there.
  std::unique_ptr<model::PlotData> plot;
  /// The compiled formula, for the layers drawn over the picture (the
  /// slope field) without compiling it again.
  formula::CodeField code;

  // A system's part.
  /// The axes' ranges (x_axis_min..x_axis_max, y_axis_min..y_axis_max):
  /// nullclines and equilibria are searched there.
  ViewRange view;
  /// The curves f = 0 and g = 0 in the view (when asked for).
  std::vector<Polyline> f_nullcline;
  std::vector<Polyline> g_nullcline;
  /// The equilibria (when asked for, or for the separatrices): in a plane
  /// of two those where its nullclines cross in the view, in reading
  /// order; else those of every variable found in the box the trajectories
  /// span, widened by a tenth.
  std::vector<Equilibrium> equilibria;
  std::vector<Separatrix> separatrices;
  std::vector<SampledState> samples;
  /// With SolveOptions::lyapunov: the exponents, largest first, or none
  /// (an empty list) when the trajectory ended before t1.
  std::optional<std::vector<double>> lyapunov;
  /// With SolveOptions::cycles (or the explorer's cycle key): the cycles
  /// found, none when the search found none.
  std::optional<std::vector<ShownCycle>> cycles;
  /// The compiled right-hand sides, for the direction field.
  CompiledSystem system;
  /// The problem's start state (the field's other variables) and axes.
  std::vector<double> start;
  PlotAxes axes;
  /// Whether any formula uses t (the field is then drawn at t = t0).
  bool uses_t = false;
  /// Whether the plane is that of the first two variables of a system of
  /// two: only then are the field, nullclines and equilibria drawn.
  bool PlaneOfTwo() const {
    return system.Dimension() == 2 && axes == PlotAxes{0, 1};
  }
};

/// What a computation came to: exactly one of a compile error (the single
/// equation's is that of formula 0), the fault that ended the problem's
/// own computation (the single equation's first picture: no picture), a
/// cancel, or Solved. A system's faults end only their trajectories.
class Result {
 public:
  using State = std::variant<ProblemCompileError, FaultAt, Cancelled, Solved>;

  // Implicit: a state converts to the result in that state.
  Result(ProblemCompileError error) : state_(std::move(error)) {}
  Result(FaultAt fault) : state_(fault) {}
  Result(Cancelled cancelled) : state_(cancelled) {}
  Result(Solved solved) : state_(std::move(solved)) {}

  bool ok() const { return std::holds_alternative<Solved>(state_); }
  bool cancelled() const { return std::holds_alternative<Cancelled>(state_); }
  /// Each of these is null unless the result is in its state.
  const Solved* solved() const { return std::get_if<Solved>(&state_); }
  Solved* solved() { return std::get_if<Solved>(&state_); }
  const ProblemCompileError* compile_error() const {
    return std::get_if<ProblemCompileError>(&state_);
  }
  const FaultAt* fault() const { return std::get_if<FaultAt>(&state_); }

  const State& state() const { return state_; }

 private:
  State state_;
};

}  // namespace compute
