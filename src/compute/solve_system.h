#pragma once

// Systems of n equations in binary64: trajectories by the engine's methods
// in the plane of two chosen coordinates, with the nullclines, equilibria
// and separatrices of the first two variables. The command line, the
// system dialog and the explorer all compute through SolveSystem.

#include <array>
#include <complex>
#include <optional>
#include <variant>
#include <vector>

#include "compute/events.h"
#include "compute/periodic_orbit.h"
#include "compute/solve.h"
#include "compute/system_field.h"
#include "formula/compile_formula.h"
#include "model/axis_scale.h"
#include "model/ode_problem.h"
#include "model/system_problem.h"
#include "model/value_point.h"
#include "real/fault.h"

namespace compute {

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

/// An equilibrium of n variables (of a system of any size).
struct EquilibriumNd {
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
  /// imaginary part (so the negative one of a complex pair first).
  std::vector<std::complex<double>> eigenvalues;
};

/// One branch of a saddle's stable or unstable manifold.
struct Separatrix {
  int equilibrium = 0;  ///< index into SystemSolved::equilibria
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
  /// The equilibria of every variable: those of `equilibria` in the plane
  /// of a system of two, else those found in the box the trajectories
  /// span, widened by a tenth.
  std::vector<EquilibriumNd> equilibria_nd;
  std::vector<Separatrix> separatrices;
  std::vector<StepRecord> steps;
  std::vector<SampledState> samples;
  /// With SolveOptions::lyapunov: the exponents, largest first, or none
  /// (an empty list) when the trajectory ended before t1.
  std::optional<std::vector<double>> lyapunov;
  /// With SolveOptions::cycles (or the explorer's cycle key): the cycles
  /// found, none when the search found none.
  std::optional<std::vector<ShownCycle>> cycles;
  /// The compiled right-hand sides, for the direction field.
  CompiledSystem system;
  /// The compiled events and sections, in the order asked for.
  CompiledEvents events;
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

/// Compiles and computes `problem` (its numbers already checked: t0 <
/// t1, tolerances > 0, one start value per variable; events whose sides do
/// not compile, see CompileEvents, are left out). A fault ends only
/// the trajectory it happens on. Never throws except std::bad_alloc.
SystemResult SolveSystem(const model::OdeProblem& problem,
                         const SolveOptions& options = {});

/// SolveSystem of the two-equation system of the desktop and its files.
SystemResult SolveSystem(const model::SystemProblem& problem,
                         const SolveOptions& options = {});

}  // namespace compute
