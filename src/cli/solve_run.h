#pragma once

// solve's one run for every kind of problem: read the problem and what to
// compute, compute it (the sweep or the one computation), report a failure
// (ReportFailedRun), write the outputs and the report. `Kind` gives each
// step for its problem:
//   using Problem;  (model::Problem for the single equation; every kind
//                    computes with compute::SolveOptions into the one
//                    compute::Result)
//   static std::optional<int> Read(options, Problem&, err, language);
//   static std::optional<int> ReadComputation(options, const Problem&,
//                                             SolveOptions&, err, language);
//   static std::optional<int> AddExtras(options, const Problem&,
//                                       const Solved&, RunExtras&, err,
//                                       language);
//   static RunOutputs Outputs(options, const Problem&, const Solved&,
//                             const RunExtras&, language);
//   static void Report(const Problem&, const Solved&, std::ostream& report,
//                      language);
// where each std::optional<int> is the exit code of a step that failed
// (with the reason on `err`), nothing when it went through, and every text
// speaks the run's `language`.

#include <optional>
#include <ostream>
#include <utility>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/parameter_runs.h"
#include "cli/parameter_sweep.h"
#include "cli/run_outputs.h"
#include "cli/run_report.h"
#include "messages/language.h"

namespace cli {

/// Reads the problem of `Kind` that `options` ask for into
/// `problem` and computes it into `run` (with the progress line): with
/// --sweep (its name among the parameters of `options.problem`) the sweep,
/// its values, colours and legend going to `extras`. The exit code, with
/// the reason on `err`, when a value is bad, a formula does not compile,
/// the run failed or Ctrl-C cancelled it; nothing when `run` is solved.
/// Every text speaks `language`.
template <class Kind>
std::optional<int> ComputeRun(const CommandOptions& options,
                              typename Kind::Problem& problem,
                              std::optional<compute::Result>& run,
                              RunExtras& extras,
                              std::ostream& err,
                              messages::Language language) {
  if (auto exit = Kind::Read(options, problem, err, language)) {
    return exit;
  }
  // What every kind computes besides its problem's curve: the added
  // solutions, another view, the steps; the kind adds its own.
  compute::SolveOptions computation;
  computation.starts = options.picture.starts;
  computation.view = options.picture.view;
  computation.record_steps = options.outputs.steps.has_value();
  if (auto exit =
          Kind::ReadComputation(options, problem, computation, err, language)) {
    return exit;
  }
  if (options.sweep) {
    run.emplace(SolveSweep(problem, *options.sweep, std::move(computation),
                           extras, language));
  } else {
    run.emplace(
        SolveFromCommandLine(problem, std::move(computation), language));
  }
  return ReportFailedRun(*run, problem, err, language);
}

/// ComputeRun of the single equation (solve and show); see ComputeSystem
/// for a system.
std::optional<int> ComputeScalar(const CommandOptions& options,
                                 model::Problem& problem,
                                 std::optional<compute::Result>& run,
                                 RunExtras& extras,
                                 std::ostream& err,
                                 messages::Language language);

/// solve for a problem of `Kind`: computes it (ComputeRun), then writes
/// every output `options` asks for, all files or none, at most one of them
/// to `out`, and after them the kind's report (to `err` when an output
/// went to `out`). Returns the exit code. Every text speaks `language`.
template <class Kind>
int SolveRun(const CommandOptions& options,
             std::ostream& out,
             std::ostream& err,
             messages::Language language) {
  typename Kind::Problem problem;
  std::optional<compute::Result> run;
  RunExtras extras;
  if (auto exit =
          ComputeRun<Kind>(options, problem, run, extras, err, language)) {
    return *exit;
  }
  if (auto exit = Kind::AddExtras(options, problem, *run->solved(), extras, err,
                                  language)) {
    return *exit;
  }
  const int exit = WriteRunOutputs(
      options.outputs, options.picture.theme,
      Kind::Outputs(options, problem, *run->solved(), extras, language), out,
      err, language);
  if (exit == kExitOk) {
    // The report goes where no data goes.
    Kind::Report(problem, *run->solved(),
                 options.outputs.ToStandardOutput() > 0 ? err : out, language);
  }
  return exit;
}

}  // namespace cli
