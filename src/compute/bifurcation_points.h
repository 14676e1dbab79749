#pragma once

// Folds, Hopf points and branch points between two points of a branch:
// each test function's change of sign brackets one, and Newton's method on
// the point's defining (augmented) system locates it:
// - fold:   F = 0, F_x φ = 0, cᵀφ = 1            (x, p, φ: 2n + 1 unknowns)
// - Hopf:   F = 0, F_x a + ω b = 0, F_x b − ω a = 0, cᵀa = 1, cᵀb = 0
//                                                  (x, p, ω, a, b: 3n + 2)
// - branch: F + βψ = 0, F_xᵀψ = 0, ψᵀF_p = 0, cᵀψ = 1
//                                                  (x, p, β, ψ: 2n + 2)
// Each system is regular at a point of its kind (a simple fold, a Hopf
// point with ω ≠ 0, a simple branch point), so the iteration converges
// fast to the rounding level; its Jacobian is taken by central differences
// of the exact F and F_x.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "compute/branch_tracer.h"
#include "compute/continuation.h"

namespace compute {

/// G(z) of an augmented system into `g` (as many values as z).
using AugmentedSystem =
    std::function<void(std::span<const double> z, std::span<double> g)>;

/// Newton's method on G(z) = 0 from z0, its Jacobian by central
/// differences: the root when the step falls to the rounding level within
/// 30 steps, nothing otherwise (or where G faults).
std::optional<std::vector<double>> SolveAugmented(const AugmentedSystem& g,
                                                  std::vector<double> z0);

/// A located special point: u = (x, p), and ω for a Hopf point.
struct LocatedPoint {
  ContinuationPoint u;
  double frequency = 0.0;
};

/// Which special points the step from a to b (consecutive points of one
/// branch, tangents oriented alike) brackets, in the order they are
/// located: a branch point where the bordered determinant changes sign, a
/// fold where the tangent's parameter component does, a Hopf point where a
/// complex pair crosses into the other half-plane (and no real eigenvalue
/// does).
std::vector<SpecialKind> BracketedKinds(const TracedPoint& a,
                                        const TracedPoint& b);

/// Locates the special point of `kind` that the step from a to b brackets:
/// Newton on its defining system from the zero of the test function's
/// linear interpolation; where that fails, the bracket is halved (by
/// points of the branch between a and b) and Newton tried again. Nothing
/// when it never converges to a point of that kind near the step.
std::optional<LocatedPoint> LocateSpecialPoint(BranchTracer& tracer,
                                               SpecialKind kind,
                                               const TracedPoint& a,
                                               const TracedPoint& b);

/// The unit direction of the other branch through the branch point u: the
/// null space of [F_x F_p] there holds both branches' tangents; this is the
/// one orthogonal to `tangent` (of the branch it was found on). Nothing
/// when the null space is not two-dimensional.
std::optional<std::vector<double>> SecondDirection(
    ParameterField& field,
    const ContinuationPoint& u,
    std::span<const double> tangent);

}  // namespace compute
