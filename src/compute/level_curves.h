#pragma once

// Curves F(x, y) = c in a view: the nullclines of a system, the isoclines
// of an equation.

#include <functional>
#include <optional>
#include <vector>

#include "compute/solve.h"
#include "compute/solve_system.h"
#include "model/value_point.h"

namespace compute {

/// A function of the plane: its value at (x, y) (Real6 values), or nothing
/// where it faults or is not finite.
using PlaneFunction =
    std::function<std::optional<long double>(long double, long double)>;

/// The grid the tracer samples the view on: columns × rows cells.
struct LevelGrid {
  int columns = 128;
  int rows = 96;
};

/// One piece of a level curve inside grid cell `cell` (row * columns +
/// column): from `a` to `b`, both on the cell's edges.
struct LevelSegment {
  int cell = 0;
  model::Point a;
  model::Point b;
};

/// The pieces of F = level in `view` by marching squares: F is sampled at
/// the grid's nodes (Real6 values), a cell edge whose ends lie on either
/// side of the level holds a crossing, found on the edge to working
/// precision by the exact evaluation of F (bracketing secant steps, then
/// halving; never a linear guess), and each cell joins its crossings (a
/// cell with two pairs decides by its mean value). Cells with a corner
/// where F has no value are skipped. `view` needs x_min < x_max and
/// y_min < y_max.
std::vector<LevelSegment> LevelSegments(const PlaneFunction& function,
                                        const ViewRange& view,
                                        long double level = 0.0L,
                                        LevelGrid grid = {});

/// LevelSegments over `view` and a ring of one cell beyond each of its
/// edges (the ring's nodes a cell beyond the view's): `inside` holds the
/// pieces of the view's cells, those LevelSegments gives (their cell
/// numbers counted in the larger grid), `all` those and the ring's. The
/// ring finds curves on the view's edge, or a hair beyond it where the
/// axes' 6-byte ends round inward, that the view's nodes cannot see.
struct RingedSegments {
  std::vector<LevelSegment> inside;
  std::vector<LevelSegment> all;
};
RingedSegments LevelSegmentsWithRing(const PlaneFunction& function,
                                     const ViewRange& view,
                                     long double level = 0.0L,
                                     LevelGrid grid = {});

/// LevelSegments joined end to end into polylines (a closed curve ends on
/// its first point).
std::vector<Polyline> JoinSegments(const std::vector<LevelSegment>& segments);

/// The curves F = level in `view`: JoinSegments(LevelSegments(...)).
std::vector<Polyline> TraceLevelCurves(const PlaneFunction& function,
                                       const ViewRange& view,
                                       long double level = 0.0L,
                                       LevelGrid grid = {});

}  // namespace compute
