#include "cli/parameter_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "cli/command_line.h"
#include "cli/data_files.h"
#include "compute/system_field.h"
#include "formula/compile_formula.h"
#include "formula/named_formula.h"
#include "formula/parameters.h"
#include "messages/parameter_texts.h"
#include "messages/text.h"
#include "model/names.h"
#include "real/conversion.h"
#include "real/real6.h"

namespace cli {

// The values of a repeated option are looked up in ParsedArgs::lists, those of the two below in
// ParsedArgs::options.
const OptionSpec kParameterOption = {nullptr, "param", OptionKind::Repeated};
const std::vector<OptionSpec> kSweepOptions = {
    {nullptr, "sweep", OptionKind::Value},
    {nullptr, "exact", OptionKind::Value},
};

namespace {

using messages::Format;
using messages::MessageId;

// The result is always false, so a reader can report and fail in one return statement.
bool OptionError(std::ostream& err,
                 std::string_view option,
                 std::string_view reason) {
  err << "dglplot: --" << option << ": " << reason << '\n';
  return false;
}

// Goes through Real6, so the result has that type's range and rounding although it is returned as
// long double.
std::optional<long double> NumberOf(std::string_view text) {
  real::ConvStatus status;
  real::Real6 number;
  real::StrToReal(text, number, status);
  if (!status.conv_ok) {
    return std::nullopt;
  }
  return real::LoadReal6(number);
}

// The one rule for every problem: each parameter is used by a formula
// (bit i of `used` for parameter i). Names the first unused one.
std::optional<int> ReportUnusedParameter(const model::Parameters& parameters,
                                         std::uint64_t used,
                                         MessageId message,
                                         std::ostream& err,
                                         messages::Language language) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if ((used & (std::uint64_t{1} << i)) == 0) {
      const model::Parameter& unused = parameters[i];
      err << "dglplot: "
          << Format(
                 message, language,
                 {{"name", unused.name},
                  {"entry", unused.name + "=" +
                                ShortestNumber(real::LoadReal6(unused.value))}})
          << '\n';
      return kExitUsage;
    }
  }
  return std::nullopt;
}

// The whole text must be the number: "10" gives 10, while "10x", " 10", an empty text and a number
// too large for int give nothing.
std::optional<int> CountOf(std::string_view text) {
  int count = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return count;
}

}  // namespace

bool ReadParameterOptions(const ParsedArgs& parsed,
                          formula::ParameterNames names,
                          model::Parameters& parameters,
                          std::ostream& err,
                          messages::Language language) {
  const auto given = parsed.lists.find("param");
  if (given == parsed.lists.end()) {
    return true;
  }
  // Each --param holds one assignment or a list, as the Parameter dialog
  // takes it ("k=0.5, a=2"); the entries count on across the options.
  int number = 0;
  for (const std::string& list : given->second) {
    std::size_t begin = 0;
    while (begin <= list.size()) {
      const std::size_t end =
          std::min(list.find_first_of(",;", begin), list.size());
      const std::string entry = list.substr(begin, end - begin);
      if (auto error =
              formula::AddParameter(parameters, entry, ++number, names)) {
        return OptionError(err, "param",
                           messages::ParameterErrorText(*error, language));
      }
      begin = end + 1;
    }
  }
  return true;
}

bool ReadSweepOption(const ParsedArgs& parsed,
                     formula::ParameterNames names,
                     const model::Parameters& parameters,
                     std::optional<Sweep>& sweep,
                     std::ostream& err,
                     messages::Language language) {
  const auto given = parsed.options.find("sweep");
  if (given == parsed.options.end()) {
    return true;
  }
  const std::string& text = given->second;
  auto syntax_error = [&] {
    return OptionError(
        err, "sweep",
        Format(MessageId::CliSweepSyntax, language, {{"found", text}}));
  };
  const std::size_t equals = text.find('=');
  const std::size_t first = text.find(':');
  const std::size_t second =
      first == std::string::npos ? first : text.find(':', first + 1);
  if (equals == std::string::npos || second == std::string::npos ||
      first < equals) {
    return syntax_error();
  }
  const std::string_view all(text);
  const std::optional<long double> from =
      NumberOf(all.substr(equals + 1, first - equals - 1));
  const std::optional<long double> to =
      NumberOf(all.substr(first + 1, second - first - 1));
  const std::optional<int> count = CountOf(all.substr(second + 1));
  if (!from || !to || !count) {
    return syntax_error();
  }
  if (*count < kMinSweepCount || *count > kMaxSweepCount) {
    return OptionError(
        err, "sweep",
        Format(MessageId::CliSweepCount, language, {{"found", text}}));
  }
  // COUNT copies of one curve are no family.
  if (*from == *to) {
    return OptionError(
        err, "sweep",
        Format(MessageId::CliSweepEmptyRange, language, {{"found", text}}));
  }
  // The name goes through the rules of a parameter list, as NAME=FROM.
  model::Parameters checked;
  if (auto error = formula::AddParameter(
          checked, all.substr(0, first),
          static_cast<int>(parameters.size()) + 1, names)) {
    error->entry = text;
    return OptionError(err, "sweep",
                       messages::ParameterErrorText(*error, language));
  }
  if (formula::FindParameter(parameters, checked.front().name)) {
    return OptionError(
        err, "sweep",
        Format(MessageId::CliSweepAndParameter, language,
               {{"name", checked.front().name}, {"found", text}}));
  }
  if (parameters.size() >= static_cast<std::size_t>(model::kMaxParameters)) {
    return OptionError(err, "sweep",
                       messages::ParameterErrorText(
                           {formula::ParameterErrorKind::TooMany, text,
                            static_cast<int>(parameters.size()) + 1},
                           language));
  }
  sweep = Sweep{checked.front().name, text, *from, *to, *count};
  return true;
}

std::optional<int> SetTypedParameters(const model::Parameters& typed,
                                      model::Parameters& parameters,
                                      std::ostream& err,
                                      messages::Language language) {
  for (const model::Parameter& one : typed) {
    if (auto index = formula::FindParameter(parameters, one.name)) {
      model::Parameter& given = parameters[static_cast<std::size_t>(*index)];
      given.value = one.value;
      given.typed = one.typed;
    } else if (parameters.size() <
               static_cast<std::size_t>(model::kMaxParameters)) {
      parameters.push_back(one);
    } else {
      return UsageError(
          err,
          messages::ParameterErrorText({formula::ParameterErrorKind::TooMany,
                                        one.name, model::kMaxParameters + 1},
                                       language),
          language);
    }
  }
  return std::nullopt;
}

std::optional<int> CheckParametersUsed(const model::Problem& problem,
                                       std::ostream& err,
                                       messages::Language language) {
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula, problem.parameters);
  if (!compiled.ok()) {
    return std::nullopt;
  }
  return ReportUnusedParameter(problem.parameters, compiled.used_parameters,
                               MessageId::CliParameterUnused, err, language);
}

std::optional<int> CheckParametersUsed(const model::OdeProblem& problem,
                                       std::ostream& err,
                                       messages::Language language) {
  return CheckParametersUsed(problem, problem.parameters, err, language);
}

std::optional<int> CheckParametersUsed(const model::OdeProblem& problem,
                                       const model::Parameters& checked,
                                       std::ostream& err,
                                       messages::Language language) {
  // A parameter named as a variable could never be used: the formulas'
  // names are the variables first.
  for (const model::Parameter& parameter : checked) {
    for (const std::string& variable : problem.variables) {
      if (model::SameName(parameter.name, variable)) {
        err << "dglplot: "
            << Format(MessageId::CliParameterIsVariable, language,
                      {{"name", parameter.name}})
            << '\n';
        return kExitUsage;
      }
    }
  }
  // A parameter that only a definition names is used too.
  const formula::SymbolTable symbols = compute::SymbolsOf(problem);
  std::vector<std::string_view> texts(problem.formulas.begin(),
                                      problem.formulas.end());
  for (const model::Definition& definition : problem.definitions) {
    texts.push_back(definition.formula);
  }
  std::uint64_t used = 0;
  for (std::string_view text : texts) {
    const formula::CompileResult compiled =
        formula::CompileNamedFormula(text, symbols);
    if (!compiled.ok()) {
      return std::nullopt;
    }
    used |= compiled.used_parameters;
  }
  // The bits of `used` count in problem.parameters; those reported count in
  // `checked`.
  std::uint64_t checked_used = 0;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    const std::optional<int> index =
        formula::FindParameter(problem.parameters, checked[i].name);
    if (index && (used & (std::uint64_t{1} << *index)) != 0) {
      checked_used |= std::uint64_t{1} << i;
    }
  }
  return ReportUnusedParameter(checked, checked_used,
                               MessageId::CliSystemParameterUnused, err,
                               language);
}

}  // namespace cli
