// Running the computation from the command line and reporting a run that
// gave no picture: shared by solve, show and continue.
#include "cli/run_report.h"

#include <cassert>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/progress_line.h"
#include "messages/run_messages.h"
#include "messages/text.h"

namespace cli {

int ReportCompileError(std::ostream& err,
                       const std::string& formula,
                       const formula::CompileError& error,
                       messages::Language language) {
  // The formula as it stands: a line feed in it is a character, shown as
  // its glyph, so that the caret line below stays aligned.
  err << charset::Cp437ToUtf8(formula) << '\n';
  PrintLine(
      err,
      std::string(static_cast<std::size_t>(error.position - 1), ' ') + "^");
  err << messages::Text(messages::CompileErrorId(error.kind), language) << '\n';
  return kExitCompileError;
}

compute::ShownCompileError ShownErrorOf(
    const model::Problem& problem,
    const compute::ProblemCompileError& error) {
  return {problem.formula, error.error};
}

compute::ShownCompileError ShownErrorOf(
    const model::OdeProblem& problem,
    const compute::ProblemCompileError& error) {
  return compute::ShownError(problem, error);
}

std::optional<int> ReportRunEnd(const compute::Result& run,
                                std::ostream& err,
                                messages::Language language) {
  if (const compute::FaultAt* fault = run.fault()) {
    for (const std::string& line : messages::FaultMessageLines(
             fault->kind, fault->x, fault->y, language)) {
      err << line << '\n';
    }
    return kExitRunFault;
  }
  assert(run.ok());  // ReportFailedRun has reported the other states
  const compute::Solved& solved = *run.solved();
  if (solved.trajectories.empty() || solved.trajectories.front().forward_end !=
                                         compute::TrajectoryEnd::Stiff) {
    return std::nullopt;
  }
  err << "dglplot: "
      << messages::Format(
             messages::MessageId::CliStiffEnd, language,
             {{"t",
               ShortestNumber(solved.trajectories.front().points.back().t)}})
      << '\n';
  return std::nullopt;
}

std::optional<int> ReportRunEnd(const compute::ContinuationResult&,
                                std::ostream&,
                                messages::Language) {
  return std::nullopt;
}

}  // namespace cli
