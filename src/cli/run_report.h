#pragma once

// The report of a run that gave no picture, one for every kind of run (the
// single equation, a system, a continuation): cancelled, a compile error
// with a caret, or what the kind says at its end.

#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "compute/continuation.h"
#include "compute/result.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "compute/system_field.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/problem.h"

namespace cli {

/// The text a compile error of `problem` is shown under and the error at
/// its place there: the single equation's formula, or a system's formula
/// or definition (compute::ShownError).
compute::ShownCompileError ShownErrorOf(
    const model::Problem& problem,
    const compute::ProblemCompileError& error);
compute::ShownCompileError ShownErrorOf(
    const model::OdeProblem& problem,
    const compute::ProblemCompileError& error);

/// What a computed run says at its end, on `err`: the fault that ended the
/// single equation's computation (kExitRunFault); for a system the problem's
/// trajectory that ended before t1, one line saying where and why (it left
/// the box around the picture, took kMaxTrajectorySteps steps, faulted, or
/// the problem is stiff; a stopping event says nothing) while the run goes
/// on to its outputs (nothing); nothing for a diagram. The cancel and the
/// compile error must be reported before (ReportFailedRun does).
std::optional<int> ReportRunEnd(const compute::Result& run,
                                const model::Problem& problem,
                                std::ostream& err,
                                messages::Language language);
std::optional<int> ReportRunEnd(const compute::Result& run,
                                const model::OdeProblem& problem,
                                std::ostream& err,
                                messages::Language language);
std::optional<int> ReportRunEnd(const compute::ContinuationResult& run,
                                const model::OdeProblem& problem,
                                std::ostream& err,
                                messages::Language language);

/// The exit code of a run of `problem` that gave no picture, with the
/// reason on `err`: kExitInterrupted for a cancelled run, the compile error
/// with a caret (kExitCompileError), then ReportRunEnd; nothing for a run
/// that goes on to its outputs.
template <class Run, class Problem>
std::optional<int> ReportFailedRun(const Run& run,
                                   const Problem& problem,
                                   std::ostream& err,
                                   messages::Language language) {
  if (run.cancelled()) {
    return kExitInterrupted;
  }
  if (const auto* error = run.compile_error()) {
    const compute::ShownCompileError shown = ShownErrorOf(problem, *error);
    return ReportCompileError(err, shown.text, shown.error, language);
  }
  return ReportRunEnd(run, problem, err, language);
}

}  // namespace cli
