#pragma once

// The computation service for systems of two equations dx/dt = f(t, x, y),
// dy/dt = g(t, x, y): the phase plane with trajectories, nullclines,
// equilibria and separatrices. The command line, the system dialog and the
// explorer all compute through SolveSystem.

#include <array>
#include <complex>
#include <optional>
#include <variant>
#include <vector>

#include "compute/solve.h"
#include "formula/compile_formula.h"
#include "model/axis_scale.h"
#include "model/system_problem.h"
#include "model/value_point.h"
#include "real/fault.h"

namespace compute {

/// A point of a trajectory: the time and the state there.
struct TimedPoint {
  long double t = 0.0L;
  long double x = 0.0L;
  long double y = 0.0L;
  friend bool operator==(const TimedPoint&, const TimedPoint&) = default;
};

/// Why one side of a trajectory stopped.
enum class TrajectoryEnd {
  Reached,     ///< it ran the whole time asked for
  LeftBox,     ///< it left the box well around the view
  StepBudget,  ///< it took kMaxTrajectorySteps steps
  Fault,       ///< an arithmetic fault (see Trajectory::fault)
};

/// At most this many accepted steps on each side of one trajectory.
inline constexpr int kMaxTrajectorySteps = 200000;

/// One trajectory, its points in order of rising t (the backward side
/// first). `start` is where it was started; for the problem's trajectory
/// that is (x_start, y_start) at t_min and there is no backward side.
struct Trajectory {
  TimedPoint start;
  std::vector<TimedPoint> points;
  TrajectoryEnd forward_end = TrajectoryEnd::Reached;
  TrajectoryEnd backward_end = TrajectoryEnd::Reached;
  /// The fault that ended a side early, with the point reached.
  std::optional<TimedPoint> fault_at;
  real::Fault fault = real::Fault::InvalidOperation;
};

/// A traced curve of the plane (a nullcline or a separatrix), as values.
struct Polyline {
  std::vector<model::Point> points;
};

/// The kind of an equilibrium, from the eigenvalues of its linearisation.
enum class EquilibriumKind { Saddle, Node, Spiral, Center, Degenerate };

struct Equilibrium {
  model::Point at;
  EquilibriumKind kind = EquilibriumKind::Degenerate;
  /// True for an attracting node or spiral, false for a repelling one or a
  /// saddle; empty for a center or a degenerate case.
  std::optional<bool> stable;
  /// Real ones in rising order (a saddle's stable one first), complex ones
  /// with the negative imaginary part first.
  std::array<std::complex<long double>, 2> eigenvalues{};
  /// For a saddle: the unit eigenvectors of eigenvalues[0] and [1].
  std::array<model::Point, 2> eigenvectors{};
};

/// One branch of a saddle's stable or unstable manifold.
struct Separatrix {
  int equilibrium = 0;  ///< index into SystemSolved::equilibria
  bool stable = false;  ///< true: the stable manifold (integrated backward)
  Polyline curve;
};

struct SystemOptions {
  /// Trajectories through these points: each starts there at t = t_min and
  /// runs forward and backward for the length of the t range. At most
  /// kMaxAddedCurves.
  std::vector<model::Point> starts;
  /// A view other than the fitted one (zoom, pan, --view): x and y ranges.
  std::optional<ViewRange> view;
  bool nullclines = false;
  bool equilibria = false;
  /// The separatrices of every saddle (finds the equilibria too).
  bool separatrices = false;
  /// Keep one record per accepted step of the problem's trajectory.
  bool record_steps = false;
  ProgressCallback progress;
};

/// One accepted step of the problem's trajectory: the point after it and
/// the step h taken.
struct SystemStepRecord {
  long double t = 0.0L;
  long double x = 0.0L;
  long double y = 0.0L;
  long double h = 0.0L;
};

/// A system that computed: the axes of its phase picture and all it shows.
struct SystemSolved {
  /// Axes x and y by the 1-2-5 rule: fitted to the problem's trajectory, or
  /// to the view.
  model::AxisScale scale;
  /// The axes' ranges (x_axis_min..x_axis_max, y_axis_min..y_axis_max):
  /// nullclines and equilibria are searched there.
  ViewRange view;
  /// Trajectory 0 is the problem's, then one per start in the order given.
  std::vector<Trajectory> trajectories;
  /// The curves f = 0 and g = 0 in the view (when asked for).
  std::vector<Polyline> f_nullcline;
  std::vector<Polyline> g_nullcline;
  std::vector<Equilibrium> equilibria;
  std::vector<Separatrix> separatrices;
  std::vector<SystemStepRecord> steps;
  /// The compiled right-hand sides, for the direction field.
  formula::CodeField dx_code;
  formula::CodeField dy_code;
  /// Whether either formula uses t (the field is then drawn at t = t_min).
  bool uses_t = false;
};

/// A compile error in one of the two formulas.
struct SystemCompileError {
  int formula = 0;  ///< 0: dx/dt, 1: dy/dt
  formula::CompileError error;
};

/// What a system computation came to.
class SystemResult {
 public:
  using State = std::variant<SystemCompileError, Cancelled, SystemSolved>;

  SystemResult(SystemCompileError error) : state_(error) {}
  SystemResult(Cancelled cancelled) : state_(cancelled) {}
  SystemResult(SystemSolved solved) : state_(std::move(solved)) {}

  bool ok() const { return std::holds_alternative<SystemSolved>(state_); }
  bool cancelled() const { return std::holds_alternative<Cancelled>(state_); }
  const SystemSolved* solved() const {
    return std::get_if<SystemSolved>(&state_);
  }
  SystemSolved* solved() { return std::get_if<SystemSolved>(&state_); }
  const SystemCompileError* compile_error() const {
    return std::get_if<SystemCompileError>(&state_);
  }

 private:
  State state_;
};

/// Compiles and computes `problem` (its numbers already checked: t_min <
/// t_max, accuracy > 0). A fault ends only the trajectory it happens on.
/// Never throws except std::bad_alloc.
SystemResult SolveSystem(const model::SystemProblem& problem,
                         const SystemOptions& options = {});

/// (f, g) of compiled system formulas at (t, x, y), or nothing where either
/// faults or is not finite (direction fields).
std::optional<model::Point> DirectionAt(const formula::CodeField& dx_code,
                                        const formula::CodeField& dy_code,
                                        long double t,
                                        long double x,
                                        long double y);

}  // namespace compute
