#pragma once

// Systems of n equations in binary64: trajectories by the engine's methods
// in the plane of two chosen coordinates, with the nullclines, equilibria
// and separatrices of the first two variables. The command line, the
// system dialog and the explorer all compute through Solve, the one
// service of every problem (solve.h), which gives the one Result.

#include "compute/result.h"
#include "compute/solve.h"
#include "compute/solve_options.h"
#include "model/ode_problem.h"
#include "model/system_problem.h"

namespace compute {

/// Compiles and computes `problem` (its numbers already checked: t0 <
/// t1, tolerances > 0, one start value per variable; events whose sides do
/// not compile, see CompileEvents, are left out). A fault ends only
/// the trajectory it happens on. Never throws except std::bad_alloc.
Result Solve(const model::OdeProblem& problem,
             const SolveOptions& options = {});

/// Solve of the two-equation system of the desktop and its files.
Result Solve(const model::SystemProblem& problem,
             const SolveOptions& options = {});

}  // namespace compute
