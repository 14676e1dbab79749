#pragma once

// Equilibria of a plane of two in a view: where both nullclines cross,
// found by Newton's method and classified by ClassifyEquilibrium.

#include <vector>

#include "compute/level_curves.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"

namespace compute {

/// The equilibria of `field` at time t inside `view` (edges included, up to
/// a billionth of its size):
/// Newton's method, with the Jacobian of the dual-number evaluation, from
/// every crossing of a piece of f = 0 with a piece of g = 0 in the same
/// grid cell and from every cell that holds pieces of both without their
/// crossing; roots closer than 1e-7 of the view's size are one. Each is
/// classified by ClassifyEquilibrium with the Jacobian of the dual-number
/// evaluation there (all 0 where it faults), in reading order (falling y,
/// then rising x).
/// `f_segments` and `g_segments` are the `all` of LevelSegmentsWithRing of
/// f and g over `view`.
std::vector<Equilibrium> FindEquilibria(
    const SystemField& field,
    long double t,
    const ViewRange& view,
    const std::vector<LevelSegment>& f_segments,
    const std::vector<LevelSegment>& g_segments);

}  // namespace compute
