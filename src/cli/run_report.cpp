// Running the computation from the command line and reporting a run that
// gave no picture: shared by solve and show.
#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/commands.h"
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

compute::Result SolveFromCommandLine(const model::Problem& problem,
                                     compute::SolveOptions options,
                                     messages::Language language) {
  return WithProgressLine(problem, std::move(options), compute::Solve,
                          language);
}

compute::Result SolveFromCommandLine(const model::OdeProblem& problem,
                                     compute::SolveOptions options,
                                     messages::Language language) {
  return WithProgressLine(
      problem, std::move(options),
      [](const model::OdeProblem& one, const compute::SolveOptions& these) {
        return compute::SolveSystem(one, these);
      },
      language);
}

std::optional<int> ReportFailedRun(const compute::Result& run,
                                   const std::string& formula,
                                   std::ostream& err,
                                   messages::Language language) {
  if (run.cancelled()) {
    return kExitInterrupted;
  }
  if (const compute::SystemCompileError* error = run.compile_error()) {
    return ReportCompileError(err, formula, error->error, language);
  }
  if (const compute::FaultAt* fault = run.fault()) {
    for (const std::string& line : messages::FaultMessageLines(
             fault->kind, fault->x, fault->y, language)) {
      err << line << '\n';
    }
    return kExitRunFault;
  }
  return std::nullopt;
}

}  // namespace cli
