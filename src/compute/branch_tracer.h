#pragma once

// One branch of equilibria followed by pseudo-arclength continuation in
// u = (x, p): a step along the tangent, then Newton's method back onto
// F = 0 in the plane through the prediction normal to the tangent; the
// step grows while the corrector converges fast and the branch is
// straight, and shrinks where it bends or the corrector struggles.

#include <optional>
#include <span>
#include <vector>

#include "compute/continuation.h"
#include "compute/parameter_field.h"
#include "compute/progress_reporter.h"

namespace compute {

/// A point of a traced branch with what the tests for special points read.
struct TracedPoint {
  ContinuationPoint u;
  /// The unit tangent (n + 1 values), pointing the way the branch is
  /// followed.
  std::vector<double> tangent;
  /// det [F_x F_p; tangentᵀ]: its sign changes at a branch point.
  double bordered_det = 0.0;
  /// The eigenvalues of F_x with a positive real part: all of them, and
  /// those of complex pairs.
  int unstable = 0;
  int complex_unstable = 0;
  /// The real part of the complex pair nearest the imaginary axis (0 when
  /// there is none): it crosses 0 at a Hopf point.
  double critical_real = 0.0;
  bool stable = false;
};

/// The step sizes (in the Euclidean length of u) and bounds of a run.
struct ContinuationSteps {
  double lo = 0.0;  ///< the parameter's range
  double hi = 1.0;
  double initial = 0.01;
  double smallest = 1e-10;
  double largest = 0.05;
  /// A state with an entry beyond this in magnitude ends the branch.
  double far = 1e8;
};

/// The steps for the parameter range from..to (either order).
ContinuationSteps StepsFor(double from, double to);

class BranchTracer {
 public:
  BranchTracer(ParameterField& field,
               const ContinuationSteps& steps,
               ProgressReporter& progress);

  /// The unit null vector of [F_x F_p] at u, oriented so that its
  /// parameter component has the sign of `direction` (its other
  /// components when that one is 0); nothing where F faults or the null
  /// space is not one line.
  std::optional<std::vector<double>> NullVector(const ContinuationPoint& u,
                                                double direction);

  /// The tangent at u (on the branch) oriented along `guide` (a nearby
  /// tangent), or nothing where the bordered matrix is singular or F
  /// faults.
  std::optional<std::vector<double>> Tangent(const ContinuationPoint& u,
                                             std::span<const double> guide);

  /// Newton's method from `predicted` onto F = 0 within the plane through
  /// it normal to `normal`: the point and the iterations it took, or
  /// nothing when it does not converge in a few steps.
  std::optional<std::pair<ContinuationPoint, int>> Correct(
      const ContinuationPoint& predicted,
      std::span<const double> normal);

  /// The point u with tangent `tangent` and the tests read there; nothing
  /// where F faults.
  std::optional<TracedPoint> Describe(const ContinuationPoint& u,
                                      std::vector<double> tangent);

  /// Follows the branch from `start` along start.tangent until it leaves
  /// the range (its last point then on the edge), comes back to `start`,
  /// runs far off, stalls or takes kMaxBranchPoints points. The points
  /// after `start`, and why it ended. Throws CancelRequest when the
  /// progress callback says stop.
  std::vector<TracedPoint> TraceSide(const TracedPoint& start, BranchEnd& end);

  /// The point of the branch between a and b (consecutive points) at the
  /// fraction s (0..1) of the arclength step from a, or nothing when the
  /// corrector fails there.
  std::optional<TracedPoint> Between(const TracedPoint& a,
                                     const TracedPoint& b,
                                     double s);

  ParameterField& field() { return field_; }
  const ContinuationSteps& steps() const { return steps_; }

 private:
  // The point where the step from a (inside) to b (outside the range)
  // crosses the range's edge, or nothing.
  std::optional<TracedPoint> OnEdge(const TracedPoint& a, const TracedPoint& b);

  ParameterField& field_;
  ContinuationSteps steps_;
  ProgressReporter& progress_;
  int n_;
  std::vector<double> jacobian_;
  std::vector<double> f_;
};

}  // namespace compute
