#pragma once

// The cycles and Lyapunov exponents of a system's picture: Solve
// computes them when asked, the explorer's cycle key adds a cycle through
// a state of its own.

#include <optional>
#include <span>

#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"
#include "model/ode_problem.h"

namespace compute {

/// The cycle settings of `problem`: its method and tolerances.
CycleSettings CycleSettingsOf(const model::OdeProblem& problem);

/// The Lyapunov exponents of the problem's trajectory (from its start over
/// t0 … t1, by its method and tolerances) into solved.lyapunov. `field` is
/// that of solved.system. Throws CancelRequest when `progress` says stop.
void ComputeLyapunov(SystemField& field,
                     const model::OdeProblem& problem,
                     ProgressReporter& progress,
                     Solved& solved);

/// The cycle FindCycle finds from `state` within the problem's time span
/// t1 − t0, with one period traced for the picture by `settings` (InView
/// of the picture's view; the box is dropped so that the whole period is
/// drawn) and, with `sample`, sampled at that spacing. Nothing for a
/// system that depends on t. Throws CancelRequest when `progress` says
/// stop.
std::optional<ShownCycle> CycleThrough(SystemField& field,
                                       const model::OdeProblem& problem,
                                       std::span<const double> state,
                                       const TraceSettings& settings,
                                       std::optional<double> sample,
                                       ProgressReporter& progress);

/// Solve's search into solved.cycles: the cycle from the problem's
/// start, else from the end of the problem's trajectory (trajectory 0),
/// else none.
void SearchCycles(SystemField& field,
                  const model::OdeProblem& problem,
                  const TraceSettings& settings,
                  std::optional<double> sample,
                  ProgressReporter& progress,
                  Solved& solved);

/// The explorer's Lyapunov key: ComputeLyapunov for the problem's
/// trajectory into solved.lyapunov. False when `progress` said stop;
/// `solved` is then unchanged.
bool AddLyapunov(const model::OdeProblem& problem,
                 const ProgressCallback& progress,
                 Solved& solved);

/// What the explorer's search for a cycle came to.
enum class CycleSearch { Found, None, Cancelled };

/// The explorer's cycle key: the cycle nearest `state` (a whole state of
/// the problem): through it, else the one its trajectory reaches over the
/// problem's time span forward (an attracting cycle), else backward (a
/// repelling one). Added to solved.cycles as its last entry (a cycle found
/// again replaces the one it repeats, so that it comes last). `solved` is
/// unchanged unless Found.
CycleSearch AddCycleThrough(const model::OdeProblem& problem,
                            std::span<const double> state,
                            const ProgressCallback& progress,
                            Solved& solved);

}  // namespace compute
