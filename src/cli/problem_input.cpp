// The problem of a command: QKR.PAR, or the defaults when every value is
// given, with the values typed on the command line over it.
#include <array>
#include <iomanip>
#include <sstream>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/parameter_options.h"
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

int InputError(std::ostream& err, std::string_view reason) {
  err << Format(MessageId::CliInputError, {{"reason", reason}}) << '\n';
  return kExitDataError;
}

std::string ShortNumber(const real::Real6& number) {
  std::ostringstream text;
  text << std::setprecision(12) << real::LoadReal6(number);
  return text.str();
}

// Puts the values given on the command line into `problem`, converted as
// the input dialog converts its fields. Returns the exit code of an input
// error, or nothing.
std::optional<int> ApplyValues(const ProblemValues& values,
                               model::Problem& problem,
                               std::ostream& err) {
  if (values.formula) {
    std::optional<std::string> cp437 = charset::Utf8ToCp437(*values.formula);
    if (!cp437) {
      return InputError(err, Format(MessageId::CliFormulaNotCp437,
                                    {{"formula", *values.formula}}));
    }
    if (cp437->size() > model::kMaxFormulaLength) {
      return InputError(err, Text(MessageId::CliFormulaTooLong));
    }
    problem.formula = *cp437;
  }
  for (const NumberValue& number : kNumberValues) {
    const std::optional<std::string>& typed = values.*number.typed;
    if (!typed) {
      continue;
    }
    real::ConvStatus status;
    real::StrToReal(*typed, problem.*number.member, status);
    if (!status.conv_ok) {
      bool in_syntax = real::ScanReal(*typed).stop == 0;
      return InputError(err,
                        Format(in_syntax ? MessageId::CliNumberOutOfRange
                                         : MessageId::CliNotANumber,
                               {{"field", number.name}, {"found", *typed}}));
    }
  }
  if (!(real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max))) {
    return InputError(err, Format(MessageId::CliNotLess,
                                  {{"x_min", ShortNumber(problem.x_min)},
                                   {"x_max", ShortNumber(problem.x_max)}}));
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
                               std::ostream& err) {
  if (values.All()) {
    model::SetDefaults(problem);  // every value is replaced below
  } else if (auto error = files::LoadParameters(problem)) {
    PrintFileError(err, *error);
    return kExitNoInput;
  }
  if (std::optional<int> exit = ApplyValues(values, problem, err)) {
    return exit;
  }
  problem.parameters = values.parameters;
  return CheckParametersUsed(problem, err);
}

}  // namespace cli
