// The problem of a command: QKR.PAR, or the defaults when every value is
// given, with the values typed on the command line over it.
#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/parameter_options.h"
#include "cli/typed_values.h"
#include "files/parameter_file.h"
#include "messages/text.h"
#include "real/conversion.h"

namespace cli {

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

// Puts the values given on the command line into `problem`, converted as
// the input dialog converts its fields. Returns the exit code of an input
// error, or nothing.
std::optional<int> ApplyValues(const ProblemValues& values,
                               model::Problem& problem,
                               std::ostream& err,
                               messages::Language language) {
  if (auto exit = ReadFormula(values.formula, problem.formula, err, language)) {
    return exit;
  }
  // The names the input dialog shows.
  if (auto exit = ReadNumbers({{values.x_min, "x_min", problem.x_min},
                               {values.x_max, "x_max", problem.x_max},
                               {values.y_start, "y(x_min)", problem.y_start},
                               {values.accuracy, "e", problem.accuracy}},
                              err, language)) {
    return exit;
  }
  if (!(real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max))) {
    return InputError(err,
                      Format(MessageId::CliNotLess, language,
                             {{"x_min", ShortNumber(problem.x_min)},
                              {"x_max", ShortNumber(problem.x_max)}}),
                      language);
  }
  return std::nullopt;
}

}  // namespace

const std::vector<OptionSpec> kProblemOptions = {
    {"-f", "formula"}, {nullptr, "xmin"},  {nullptr, "xmax"},
    {nullptr, "y0"},   {"-e", "accuracy"}, kParameterOption,
};

std::optional<int> ReadProblem(const ProblemValues& values,
                               model::Problem& problem,
                               std::ostream& err,
                               messages::Language language) {
  if (values.All()) {
    model::SetDefaults(problem);  // every value is replaced below
  } else if (auto error = files::LoadParameters(problem)) {
    PrintFileError(err, *error, language);
    return kExitNoInput;
  }
  if (std::optional<int> exit = ApplyValues(values, problem, err, language)) {
    return exit;
  }
  problem.parameters.clear();  // QKR.PAR holds none
  if (auto exit = SetTypedParameters(values.parameters, problem.parameters, err,
                                     language)) {
    return exit;
  }
  return CheckParametersUsed(problem, err, language);
}

}  // namespace cli
