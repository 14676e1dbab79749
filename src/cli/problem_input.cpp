// The problem of a command: QKR.PAR, or the defaults when every value is
// given, with the values typed on the command line over it.
#include <array>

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

struct NumberValue {
  std::optional<std::string> ProblemValues::*typed;
  const char* name;  // the name the input dialog shows
  real::Real6 model::Problem::*member;
};

constexpr std::array<NumberValue, 4> kNumberValues = {{
    {&ProblemValues::x_min, "x_min", &model::Problem::x_min},
    {&ProblemValues::x_max, "x_max", &model::Problem::x_max},
    {&ProblemValues::y_start, "y(x_min)", &model::Problem::y_start},
    {&ProblemValues::accuracy, "e", &model::Problem::accuracy},
}};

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
  for (const NumberValue& number : kNumberValues) {
    if (auto exit = ReadNumber(values.*number.typed, number.name,
                               problem.*number.member, err, language)) {
      return exit;
    }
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
  problem.parameters = values.parameters;
  return CheckParametersUsed(problem, err, language);
}

}  // namespace cli
