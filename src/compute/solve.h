#pragma once

// The computation of every problem is one service, Solve, overloaded on
// the problem's kind, giving the one Result (result.h). This is the single
// equation dy/dx = f(x, y) in its own 6-byte reals: the input dialog, the
// command line and the picture explorer all compute it through Solve;
// systems (solve_system.h) compute through the same name.

#include <optional>
#include <vector>

#include "compute/result.h"
#include "compute/solve_options.h"
#include "formula/code_field.h"
#include "model/axis_scale.h"
#include "model/problem.h"
#include "model/progress.h"

namespace compute {

/// Compiles `problem`'s formula with its parameters and computes it (its
/// numbers already checked: x_min < x_max). Never throws except
/// std::bad_alloc.
Result Solve(const model::Problem& problem, const SolveOptions& options = {});

}  // namespace compute

namespace compute {

/// The solutions through `starts` for a compiled formula (a successful
/// CompileFormula's code) with `accuracy`, each integrated forward to
/// scale.x_axis_max and backward to scale.x_axis_min, as densely as the
/// first picture under `scale` (a point is kept where its pixel differs
/// from the last kept one). Serves pictures that hold no problem curve of
/// their own, such as a loaded plot file. A cancel returns nothing.
std::optional<std::vector<Trajectory>> SolveThrough(
    const formula::CodeField& code,
    long double accuracy,
    const model::AxisScale& scale,
    const std::vector<Point>& starts,
    const ProgressCallback& progress = {});

/// f(x, y) of a compiled formula, or nothing where it faults or is not
/// finite (slope fields).
std::optional<long double> SlopeAt(const formula::CodeField& code,
                                   long double x,
                                   long double y);

}  // namespace compute
