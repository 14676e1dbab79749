#pragma once

// Equilibria of a system in a view: where both nullclines cross, found by
// Newton's method and classified by the linearisation's eigenvalues.

#include <array>
#include <vector>

#include "compute/level_curves.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"

namespace compute {

/// The linearisation [[df/dx, df/dy], [dg/dx, dg/dy]] at a point.
struct Jacobian {
  long double fx = 0.0L;
  long double fy = 0.0L;
  long double gx = 0.0L;
  long double gy = 0.0L;
};

/// The equilibrium at `at` with linearisation `j`: its eigenvalues (real
/// ones in rising order, complex ones with the negative imaginary part
/// first) and kind. Real eigenvalues of opposite signs make a saddle (with
/// the unit eigenvectors of both, eigenvalues[0] the stable one), of the
/// same sign a node (a double one included), complex ones a spiral, or a
/// center where their real part vanishes to working precision (1e-9 of the
/// largest entry of j). An eigenvalue that vanishes to that precision (or
/// a j without a finite entry) makes it degenerate.
Equilibrium ClassifyEquilibrium(model::Point at, const Jacobian& j);

/// The equilibria of `field` at time t inside `view` (edges included):
/// Newton's method, with the Jacobian of the dual-number evaluation, from
/// every crossing of a piece of f = 0 with a piece of g = 0 in the same
/// grid cell and from every cell that holds pieces of both without their
/// crossing; roots closer than 1e-7 of the view's size are one.
/// `f_segments` and `g_segments` are LevelSegments of f and g on `grid`.
std::vector<Equilibrium> FindEquilibria(
    const SystemField& field,
    long double t,
    const ViewRange& view,
    const std::vector<LevelSegment>& f_segments,
    const std::vector<LevelSegment>& g_segments);

}  // namespace compute
