#pragma once

// dglplot solve for a system dx/dt = f(t, x, y), dy/dt = g(t, x, y): the
// options that make solve compute a system, and a system's steps of solve's
// one run (SystemSolve, see SolveRun).

#include <optional>
#include <ostream>
#include <vector>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/parameter_runs.h"
#include "cli/run_outputs.h"
#include "compute/solve_system.h"
#include "draw/canvas.h"
#include "draw/draw_plot.h"
#include "messages/language.h"
#include "model/ode_problem.h"

namespace cli {

/// --dx, --dy, --t0, --t1, --x0 and the system's layers --nullclines,
/// --equilibria, --separatrices, --time (with kOdeOptions, the options that
/// make solve compute a system). --y0, -e, the picture, data and
/// layer options are shared with the scalar problem.
extern const std::vector<OptionSpec> kSystemOptions;

/// True when `parsed` holds an option only a system takes (--dx, --ode,
/// --def, …).
bool GivesASystem(const ParsedArgs& parsed);

/// The kind of problem `parsed` gives (read by ReadCommandOptions with
/// OptionRules::one_kind): System when `parsed` holds any option of
/// kSystemOptions or kOdeOptions. A scalar-only option (-f, --xmin, --xmax, -o,
/// --exact, --isoclines) next to one of them, or --sweep with --time, is a
/// one-line usage error on `err`: nothing is returned then (exit kExitUsage).
std::optional<ProblemKind> KindOfProblem(const ParsedArgs& parsed,
                                         std::ostream& err,
                                         messages::Language language);

/// The system `options` and `values` (its --y0, -e and --param)
/// give: the equations of --ode with --init, or the system of the problem
/// file --problem FILE (plain file or pipe; an unreadable or damaged one is
/// kExitNoInput with the file's error), or else the built-in pendulum, with
/// the values typed over it; then --method, --rtol and --atol. An exit
/// code, with the reason on `err`, when an equation, formula or number is
/// bad, t0 >= t1, a tolerance <= 0 (kExitDataError) or a parameter is used
/// by no formula (kExitUsage).
std::optional<int> ReadSystemProblem(const CommandOptions& options,
                                     const ProblemValues& values,
                                     model::OdeProblem& problem,
                                     std::ostream& err,
                                     messages::Language language);

/// Draws the picture of the solved system `run` that `options` ask for: the
/// phase plane with its layers, or the time picture with --time; the band
/// shows the system, with `words`' hint; a sweep's trajectories take
/// `extras`' colours and legend.
void DrawSystemPicture(const CommandOptions& options,
                       const model::OdeProblem& problem,
                       const compute::Solved& run,
                       const RunExtras& extras,
                       const draw::BandTexts& words,
                       draw::Canvas& canvas,
                       messages::Language language);

/// The steps of solve for a system (see SolveRun); every text speaks
/// `language`.
struct SystemSolve {
  using Problem = model::OdeProblem;

  /// ReadSystemProblem with the values of `options.problem`.
  static std::optional<int> Read(const CommandOptions& options,
                                 model::OdeProblem& problem,
                                 std::ostream& err,
                                 messages::Language language);
  /// What a system computes besides its trajectory, the added ones, the
  /// view and the steps: --plot, --sample, the named starts, the layers,
  /// --lyapunov, --cycle and the events.
  /// An exit code with one line on `err` for a bad one.
  static std::optional<int> ReadComputation(const CommandOptions& options,
                                            const model::OdeProblem& problem,
                                            compute::SolveOptions& computation,
                                            std::ostream& err,
                                            messages::Language language);
  /// A system adds nothing after its run.
  static std::optional<int> AddExtras(const CommandOptions& options,
                                      const model::OdeProblem& problem,
                                      const compute::Solved& run,
                                      RunExtras& extras,
                                      std::ostream& err,
                                      messages::Language language);
  /// The outputs of the solved system `run`: its picture
  /// (DrawSystemPicture), its trajectories, steps and events.
  static RunOutputs Outputs(const CommandOptions& options,
                            const model::OdeProblem& problem,
                            const compute::Solved& run,
                            const RunExtras& extras,
                            messages::Language language);
  /// The report of --lyapunov and --cycle: a line for the exponents, one
  /// for each cycle or that none was found.
  static void Report(const model::OdeProblem& problem,
                     const compute::Solved& run,
                     std::ostream& report,
                     messages::Language language);
};

/// ComputeRun of a system (solve and show): reads the system `options` ask
/// for into `problem` and computes it into `run`. The exit
/// code, with the reason on `err`, when a value is bad, a formula does not
/// compile or Ctrl-C cancelled the run; nothing when `run` holds the solved
/// system.
std::optional<int> ComputeSystem(const CommandOptions& options,
                                 model::OdeProblem& problem,
                                 std::optional<compute::Result>& run,
                                 RunExtras& extras,
                                 std::ostream& err,
                                 messages::Language language);

}  // namespace cli
