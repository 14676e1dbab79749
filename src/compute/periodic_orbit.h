#pragma once

// Periodic orbits (cycles) of an autonomous system by Newton shooting: the
// unknowns are a point x0 of the cycle and its period T, the equations
// φ(x0, T) = x0 and a phase condition that pins x0 to the plane through the
// guess orthogonal to f there. The monodromy matrix ∂φ/∂x0 comes from the
// variational equations (VariationalSystem) along the same run; its
// eigenvalues are the cycle's Floquet multipliers.
//
// Continuation of cycles calls ShootCycle at each point of a branch: the
// parameters are those the field reads (CompiledSystem::parameters of a
// SystemField), set by the caller before the call.

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "model/method.h"
#include "solver/ode_system.h"

namespace compute {

/// Where Newton starts: a state near the cycle and a period near its own.
struct CycleGuess {
  std::vector<double> state;
  double period = 0.0;
};

/// How the orbits are integrated and Newton is run.
struct CycleSettings {
  model::Method method = model::Method::Dop853;
  double rtol = 1e-10;
  double atol = 1e-10;
  /// Newton iterations before the search gives up.
  int max_iterations = 30;
};

/// A multiplier counts as inside the unit circle below 1 − kUnitMargin:
/// the trivial multiplier comes out as 1 only to the accuracy of the
/// integration.
inline constexpr double kUnitMargin = 1e-6;

/// A periodic orbit.
struct Cycle {
  /// The period Newton converged to (> 0).
  double period = 0.0;
  /// A point of the cycle (n values): on the plane through the guess
  /// orthogonal to f there.
  std::vector<double> state;
  /// The n eigenvalues of the monodromy matrix, by falling modulus (equal
  /// moduli by rising imaginary part); the trivial multiplier 1 among them.
  std::vector<std::complex<double>> multipliers;
  /// The index in `multipliers` of the trivial one (the nearest to 1).
  int trivial = 0;
  /// Each variable's smallest and largest value over one period (step
  /// ends and points of the dense output inside the steps).
  std::vector<double> minimum;
  std::vector<double> maximum;
  /// True when every multiplier but the trivial one lies inside the unit
  /// circle, false when one lies outside it (each by more than
  /// kUnitMargin); empty when the others all lie inside but one is on the
  /// circle to that margin: a neutral cycle, as those of a center's family
  /// (their second multiplier 1 comes out as 1 ± 3e-5i, a double root
  /// perturbed by the integration's error).
  std::optional<bool> stable;
  /// Newton iterations taken.
  int iterations = 0;
};

/// The cycle Newton shooting finds from `guess` for the autonomous system
/// `f` (f is evaluated from t = 0; a field that uses t is not periodic in
/// this sense). Stable and unstable cycles alike. Converged when a Newton
/// step moves x0 and T by less than ten times the tolerance scale (rtol ·
/// |value| + atol), or the residual φ(x0, T) − x0 is that small. Nothing
/// when Newton does not converge in settings.max_iterations, the period
/// turns negative or grows beyond a thousand times the guess, a run
/// faults, f vanishes at the guess, or the orbit shrinks to an equilibrium
/// (its extent under 1000 times the tolerance scale).
std::optional<Cycle> ShootCycle(solver::OdeSystem& f,
                                const CycleGuess& guess,
                                const CycleSettings& settings);

/// A guess from the trajectory of `f` through `start`: the time of its
/// first return to the plane through `start` orthogonal to f(start),
/// crossing it in the same direction, located on the dense output, within
/// `horizon` (> 0). Nothing when it does not come back in that time, f
/// vanishes at the start, or a run faults.
std::optional<CycleGuess> GuessCycle(solver::OdeSystem& f,
                                     std::span<const double> start,
                                     double horizon,
                                     const CycleSettings& settings);

/// GuessCycle then ShootCycle.
std::optional<Cycle> FindCycle(solver::OdeSystem& f,
                               std::span<const double> start,
                               double horizon,
                               const CycleSettings& settings);

}  // namespace compute
