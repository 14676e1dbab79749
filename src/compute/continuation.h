#pragma once

// Bifurcation diagrams by continuation: the equilibria of a system followed
// as one parameter runs over a range, by pseudo-arclength steps, with their
// stability, the folds, Hopf points and branch points on them, and the
// periodic orbits born at the Hopf points. A run is a value (branches of
// points and special points); pictures and files read it.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compute/solve.h"
#include "compute/system_field.h"
#include "model/ode_problem.h"

namespace compute {

/// What a branch follows.
enum class BranchKind { Equilibria, Cycles };

/// Why one end of a branch stopped.
enum class BranchEnd {
  Range,      ///< the parameter left the range (the end is on its edge)
  Closed,     ///< the branch came back to where it started (a loop)
  Far,        ///< the state grew past every bound
  Stalled,    ///< the corrector failed even with the smallest step
  Points,     ///< it took kMaxBranchPoints points
  Period,     ///< cycles: the period grew past the limit (a homoclinic orbit
              ///< is near)
  Collapsed,  ///< cycles: the orbit shrank back to an equilibrium
};

/// At most this many points on one branch, each way from its start.
inline constexpr int kMaxBranchPoints = 2000;

/// One point of a branch: the parameter's value and the state there (an
/// equilibrium, or for a cycle the point of the orbit the shooting starts
/// from), with its stability.
struct BranchPoint {
  double value = 0.0;
  std::vector<double> state;
  /// Equilibria: every eigenvalue of the Jacobian has a negative real part.
  /// Cycles: every Floquet multiplier but the trivial one lies inside the
  /// unit circle.
  bool stable = false;
  /// Equilibria: how many eigenvalues have a positive real part.
  int unstable_dimension = 0;
  /// Cycles only: the period and the least and greatest value of each
  /// variable over the orbit.
  double period = 0.0;
  std::vector<double> min;
  std::vector<double> max;
};

struct Branch {
  BranchKind kind = BranchKind::Equilibria;
  /// In the order of the branch (the parameter need not rise: a branch
  /// turns at its folds).
  std::vector<BranchPoint> points;
  /// Why its first and its last point ended it.
  BranchEnd first_end = BranchEnd::Range;
  BranchEnd last_end = BranchEnd::Range;
};

enum class SpecialKind { Fold, Hopf, Branch };

/// A fold (limit point), a Hopf point or a branch point of a branch of
/// equilibria, located to the rounding level of its defining system.
struct SpecialPoint {
  SpecialKind kind = SpecialKind::Fold;
  double value = 0.0;
  std::vector<double> state;
  /// The index of the branch it lies on (into Diagram::branches).
  int branch = 0;
  /// Hopf points: the angular frequency ω of the critical pair ±iω.
  double frequency = 0.0;
};

/// A bifurcation diagram: the branches in the order they were found
/// (equilibria first), and their special points.
struct Diagram {
  std::string parameter;
  std::vector<std::string> variables;
  double from = 0.0;
  double to = 0.0;
  std::vector<Branch> branches;
  std::vector<SpecialPoint> special_points;
};

struct ContinuationOptions {
  /// The parameter that varies (a parameter of the problem, by name, case
  /// ignored), from `from` to `to` (from != to; either order).
  std::string parameter;
  double from = 0.0;
  double to = 0.0;
  /// Follow the cycles born at Hopf points.
  bool cycles = true;
  /// Cycles stop when the period grows past this many times the period
  /// 2π/ω they were born with.
  double period_limit = 20.0;
  ProgressCallback progress;
};

/// What a continuation came to.
class ContinuationResult {
 public:
  using State = std::variant<ProblemCompileError, Cancelled, Diagram>;

  ContinuationResult(ProblemCompileError error) : state_(error) {}
  ContinuationResult(Cancelled cancelled) : state_(cancelled) {}
  ContinuationResult(Diagram diagram) : state_(std::move(diagram)) {}

  bool ok() const { return std::holds_alternative<Diagram>(state_); }
  bool cancelled() const { return std::holds_alternative<Cancelled>(state_); }
  const Diagram* diagram() const { return std::get_if<Diagram>(&state_); }
  const ProblemCompileError* compile_error() const {
    return std::get_if<ProblemCompileError>(&state_);
  }

 private:
  State state_;
};

/// The bifurcation diagram of `problem` (autonomous; formulas that use t
/// are taken at t0) over options.parameter from options.from to
/// options.to. Branches of equilibria start from the equilibrium Newton's
/// method finds from the problem's start at `from`, and from every
/// equilibrium found at `from` and at `to` in the box the problem's
/// trajectory spans; each is followed both ways until it leaves the range,
/// and a start already on a branch starts none. At a branch point the
/// other branch through it is followed too. The problem must name the
/// parameter (assert). Never throws except std::bad_alloc.
ContinuationResult Continue(const model::OdeProblem& problem,
                            const ContinuationOptions& options);

}  // namespace compute
