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

namespace {

std::optional<int> ReportRunFault(const compute::Result& run,
                                  std::ostream& err,
                                  messages::Language language) {
  const compute::FaultAt* fault = run.fault();
  if (fault == nullptr) {
    return std::nullopt;
  }
  for (const std::string& line :
       messages::FaultMessageLines(fault->kind, fault->x, fault->y, language)) {
    err << line << '\n';
  }
  return kExitRunFault;
}

// The line for a problem's trajectory that ended before t1 (where and why),
// or nothing: it reached t1, or a stopping event ended it as asked.
std::optional<std::string> EarlyEndLine(const compute::Trajectory& trajectory,
                                        double t1,
                                        messages::Language language) {
  using messages::MessageId;
  const std::string t = ShortestNumber(trajectory.points.back().t);
  const std::string until = ShortestNumber(t1);
  switch (trajectory.forward_end) {
    case compute::TrajectoryEnd::Reached:
    case compute::TrajectoryEnd::Event:
      return std::nullopt;
    case compute::TrajectoryEnd::Stiff:
      return messages::Format(MessageId::CliStiffEnd, language, {{"t", t}});
    case compute::TrajectoryEnd::LeftBox:
      return messages::Format(MessageId::CliEndLeftBox, language,
                              {{"t", t}, {"end", until}});
    case compute::TrajectoryEnd::StepBudget:
      return messages::Format(
          MessageId::CliEndStepBudget, language,
          {{"t", t},
           {"end", until},
           {"steps", std::to_string(compute::kMaxTrajectorySteps)}});
    case compute::TrajectoryEnd::Fault:
      return messages::Format(
          MessageId::CliEndFault, language,
          {{"t", t},
           {"end", until},
           {"fault",
            messages::Text(messages::FaultId(trajectory.fault), language)}});
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ReportRunEnd(const compute::Result& run,
                                const model::Problem&,
                                std::ostream& err,
                                messages::Language language) {
  return ReportRunFault(run, err, language);
}

std::optional<int> ReportRunEnd(const compute::Result& run,
                                const model::OdeProblem& problem,
                                std::ostream& err,
                                messages::Language language) {
  if (auto exit = ReportRunFault(run, err, language)) {
    return exit;
  }
  assert(run.ok());  // ReportFailedRun has reported the other states
  const compute::Solved& solved = *run.solved();
  // A fault or an end of the problem's trajectory is a result, not a
  // failure: the outputs show it, this line says it.
  if (solved.trajectories.empty() ||
      solved.trajectories.front().points.empty()) {
    return std::nullopt;
  }
  if (std::optional<std::string> line =
          EarlyEndLine(solved.trajectories.front(), problem.t1, language)) {
    err << "dglplot: " << *line << '\n';
  }
  return std::nullopt;
}

std::optional<int> ReportRunEnd(const compute::ContinuationResult&,
                                const model::OdeProblem&,
                                std::ostream&,
                                messages::Language) {
  return std::nullopt;
}

}  // namespace cli
