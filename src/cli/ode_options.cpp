#include "cli/ode_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/typed_values.h"
#include "compute/system_definitions.h"
#include "formula/system_equations.h"
#include "messages/parameter_texts.h"
#include "messages/text.h"
#include "model/names.h"
#include "model/ode_equations.h"
#include "model/trim.h"

namespace cli {

const std::vector<OptionSpec> kOdeOptions = {
    {nullptr, "ode", OptionKind::Repeated},
    {nullptr, "def", OptionKind::Repeated},
    {nullptr, "init"},
    {nullptr, "method"},
    {nullptr, "rtol"},
    {nullptr, "atol"},
    {nullptr, "plot"},
    {nullptr, "sample"},
    {nullptr, "view3"},
};

namespace {

using messages::Format;
using messages::MessageId;

// A binary64 number: the whole text (blanks around it allowed).
std::optional<double> DoubleOf(std::string_view text) {
  text = model::Trim(text);
  // from_chars accepts a leading minus but no plus, so "+1e-6" would fail without this step.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The comparison of end refuses trailing text such as "1.5x". A number too large for binary64
  // comes back as an error. from_chars also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || error != std::errc() ||
      end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

int OptionError(std::ostream& err,
                messages::Language language,
                std::string_view option,
                MessageId message,
                std::initializer_list<messages::Arg> args,
                int exit = kExitUsage) {
  err << "dglplot: --" << option << ": " << Format(message, language, args)
      << '\n';
  return exit;
}

// The smallest DT for --sample over `span` in three digits, rounded up so
// that it is taken.
std::string SmallestSampleText(double span) {
  const double smallest = span / static_cast<double>(compute::kMaxSamples - 1);
  const double unit = std::pow(10.0, std::floor(std::log10(smallest)) - 2.0);
  std::ostringstream text;
  text << std::setprecision(3) << std::ceil(smallest / unit) * unit;
  return text.str();
}

// The items are views into `text`, which must outlive them. There is always at least one: "" gives
// one empty item, and "a,,b" gives three with an empty one in the middle. Callers reject empty
// items when they look at them.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  while (true) {
    const std::size_t comma = text.find(',');
    // After the last comma, npos makes substr take the whole rest.
    items.push_back(model::Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) {
      return items;
    }
    text.remove_prefix(comma + 1);
  }
}

// Assigns NAME=VALUE items of `text` to `state`; `given` marks each one,
// and a variable given already is refused (the last would win unseen).
std::optional<int> AssignValues(std::string_view option,
                                std::string_view text,
                                const model::OdeProblem& problem,
                                std::vector<double>& state,
                                std::vector<bool>& given,
                                std::ostream& err,
                                messages::Language language) {
  for (std::string_view item : SplitList(text)) {
    const std::size_t equals = item.find('=');
    const std::string name(
        model::Trim(item.substr(0, std::min(equals, item.size()))));
    if (equals == std::string_view::npos) {
      return OptionError(err, language, option, MessageId::CliInitNotAssignment,
                         {{"found", std::string(item)}});
    }
    const std::optional<int> index = problem.IndexOf(name);
    if (!index) {
      return OptionError(err, language, option, MessageId::CliUnknownVariable,
                         {{"name", name}});
    }
    if (given[static_cast<std::size_t>(*index)]) {
      return OptionError(err, language, option, MessageId::CliValueTwice,
                         {{"name", name}});
    }
    const std::optional<double> value = DoubleOf(item.substr(equals + 1));
    if (!value) {
      return OptionError(err, language, option, MessageId::CliValueNotANumber,
                         {{"found", std::string(item)}}, kExitDataError);
    }
    state[static_cast<std::size_t>(*index)] = *value;
    given[static_cast<std::size_t>(*index)] = true;
  }
  return std::nullopt;
}

std::string EquationErrorText(const model::OdeEquationError& error,
                              messages::Language language) {
  using Kind = model::OdeEquationErrorKind;
  const messages::Arg equation{"equation",
                               charset::Cp437ToUtf8(error.equation)};
  switch (error.kind) {
    case Kind::NoEquals:
    case Kind::BadLeftSide:
    case Kind::EmptyFormula:
      return Format(MessageId::CliOdeSyntax, language, {equation});
    case Kind::DefinedTwice:
      return Format(MessageId::CliOdeDefinedTwice, language,
                    {equation, {"name", error.name}});
    case Kind::TooMany:
      return Format(MessageId::CliOdeTooMany, language, {equation});
  }
  return {};
}

}  // namespace

OdeValues ReadOdeValues(const ParsedArgs& parsed) {
  OdeValues values;
  if (auto list = parsed.lists.find("ode"); list != parsed.lists.end()) {
    values.equations = list->second;
  }
  if (auto list = parsed.lists.find("def"); list != parsed.lists.end()) {
    values.definitions = list->second;
  }
  values.init = OptionValue(parsed, "init");
  values.method = OptionValue(parsed, "method");
  values.rtol = OptionValue(parsed, "rtol");
  values.atol = OptionValue(parsed, "atol");
  values.plot = OptionValue(parsed, "plot");
  values.sample = OptionValue(parsed, "sample");
  values.view3 = OptionValue(parsed, "view3");
  return values;
}

std::optional<int> ReadOdeEquations(const OdeValues& values,
                                    model::OdeProblem& problem,
                                    std::ostream& err,
                                    messages::Language language) {
  // The system's formulas are CP437, as those of --dx and --dy.
  std::vector<std::string> typed(values.equations.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (auto exit = ReadCp437(values.equations[i], typed[i], err, language)) {
      return exit;
    }
  }
  model::OdeEquations equations;
  if (auto error = model::ParseOdeEquations(typed, equations)) {
    err << "dglplot: --ode: " << EquationErrorText(*error, language) << '\n';
    return kExitUsage;
  }
  // The equations' own rule knows only the letters; t, pi and the functions
  // are taken by the formulas (a stem is the variable without primes).
  for (const std::string& name : equations.variables) {
    if (name.find('\'') == std::string::npos &&
        formula::VariableNameProblem(name)) {
      return OptionError(err, language, "ode", MessageId::CliOdeReservedName,
                         {{"name", name}});
    }
  }
  problem.variables = std::move(equations.variables);
  problem.formulas = std::move(equations.formulas);
  const std::size_t n = problem.variables.size();
  problem.start.assign(n, 0.0);
  std::vector<bool> given(n, false);
  if (values.init) {
    if (auto exit = AssignValues("init", *values.init, problem, problem.start,
                                 given, err, language)) {
      return exit;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!given[i]) {
      return OptionError(err, language, "init", MessageId::CliMissingStart,
                         {{"name", problem.variables[i]}});
    }
  }
  return std::nullopt;
}

std::optional<int> ReadDefinitions(const OdeValues& values,
                                   model::OdeProblem& problem,
                                   std::ostream& err,
                                   messages::Language language) {
  const auto named = [](std::string_view name) {
    return [name](const model::Definition& given) {
      return model::SameName(given.name, name);
    };
  };
  model::Definitions typed;
  for (const std::string& utf8 : values.definitions) {
    std::string text;
    if (auto exit = ReadCp437(utf8, text, err, language)) {
      return exit;
    }
    std::optional<model::Definition> definition = model::ParseDefinition(text);
    if (!definition) {
      return OptionError(err, language, "def",
                         MessageId::DefinitionNotAssignment, {{"found", utf8}});
    }
    if (std::any_of(typed.begin(), typed.end(), named(definition->name))) {
      err << "dglplot: "
          << messages::DefinitionErrorText(
                 {compute::DefinitionErrorKind::DefinedTwice,
                  static_cast<int>(typed.size()),
                  definition->name,
                  {}},
                 language)
          << '\n';
      return kExitUsage;
    }
    typed.push_back(std::move(*definition));
  }
  // A name the problem file defines takes the typed formula in its place.
  for (model::Definition& definition : typed) {
    auto same = std::find_if(problem.definitions.begin(),
                             problem.definitions.end(), named(definition.name));
    if (same != problem.definitions.end()) {
      *same = std::move(definition);
    } else {
      problem.definitions.push_back(std::move(definition));
    }
  }
  if (std::optional<model::DefinitionError> error =
          compute::CheckDefinitions(problem)) {
    // The names as typed: CP437 inside, UTF-8 on the terminal.
    error->name = charset::Cp437ToUtf8(error->name);
    error->other = charset::Cp437ToUtf8(error->other);
    err << "dglplot: " << messages::DefinitionErrorText(*error, language)
        << '\n';
    return kExitUsage;
  }
  return std::nullopt;
}

std::optional<int> ReadMethodOptions(const OdeValues& values,
                                     const std::optional<std::string>& accuracy,
                                     model::OdeProblem& problem,
                                     std::ostream& err,
                                     messages::Language language) {
  if (values.method) {
    const std::optional<model::Method> method =
        model::MethodNamed(model::Trim(*values.method));
    if (!method) {
      return OptionError(err, language, "method", MessageId::CliUnknownMethod,
                         {{"found", *values.method}});
    }
    problem.method = *method;
  }
  const struct {
    const char* option;
    const std::optional<std::string>& typed;
    bool rtol;
    bool atol;
  } tolerances[] = {
      {"accuracy", accuracy, true, true},
      {"rtol", values.rtol, true, false},
      {"atol", values.atol, false, true},
  };
  for (const auto& tolerance : tolerances) {
    if (!tolerance.typed) {
      continue;
    }
    const std::optional<double> value = DoubleOf(*tolerance.typed);
    if (!value || !(*value > 0.0)) {
      return OptionError(err, language, tolerance.option,
                         MessageId::CliToleranceNotPositive,
                         {{"found", *tolerance.typed}}, kExitDataError);
    }
    problem.rtol = tolerance.rtol ? *value : problem.rtol;
    problem.atol = tolerance.atol ? *value : problem.atol;
  }
  return std::nullopt;
}

std::optional<int> ReadPlotOptions(const OdeValues& values,
                                   const model::OdeProblem& problem,
                                   compute::SolveOptions& options,
                                   std::ostream& err,
                                   messages::Language language) {
  options.axes = compute::FirstAxes(problem.Dimension());
  if (values.plot) {
    const std::vector<std::string_view> names = SplitList(*values.plot);
    std::vector<int> axes;
    for (std::string_view name : names) {
      if (model::SameName(name, "t")) {
        axes.push_back(compute::kTimeAxis);
      } else if (std::optional<int> index = problem.IndexOf(name)) {
        axes.push_back(*index);
      } else {
        return OptionError(err, language, "plot", MessageId::CliBadPlotAxes,
                           {{"found", *values.plot}});
      }
    }
    const bool distinct = axes.size() < 3
                              ? axes.size() == 2 && axes[0] != axes[1]
                              : axes.size() == 3 && axes[0] != axes[1] &&
                                    axes[0] != axes[2] && axes[1] != axes[2];
    if (!distinct) {
      return OptionError(err, language, "plot", MessageId::CliBadPlotAxes,
                         {{"found", *values.plot}});
    }
    options.axes = {axes[0], axes[1],
                    axes.size() == 3 ? axes[2] : compute::kNoAxis};
  }
  if (values.view3) {
    if (!options.axes.ThreeD()) {
      return OptionError(err, language, "view3", MessageId::CliView3NeedsDepth,
                         {});
    }
    if (!View3Of(values)) {
      return OptionError(err, language, "view3", MessageId::CliBadView3,
                         {{"found", *values.view3}});
    }
  }
  if (values.sample) {
    const std::optional<double> dt = DoubleOf(*values.sample);
    if (!dt || !(*dt > 0.0)) {
      return OptionError(err, language, "sample",
                         MessageId::CliToleranceNotPositive,
                         {{"found", *values.sample}}, kExitDataError);
    }
    // Every sample is held in memory until the run is written: a DT that
    // gives more rows than kMaxSamples is refused before the run.
    const double span = problem.t1 - problem.t0;
    if (span / *dt >= static_cast<double>(compute::kMaxSamples)) {
      return OptionError(err, language, "sample", MessageId::CliTooManySamples,
                         {{"found", *values.sample},
                          {"max", std::to_string(compute::kMaxSamples)},
                          {"smallest", SmallestSampleText(span)}});
    }
    options.sample = *dt;
  }
  return std::nullopt;
}

std::optional<model::View3> View3Of(const OdeValues& values) {
  model::View3 view;
  if (!values.view3) {
    return view;
  }
  const std::vector<std::string_view> angles = SplitList(*values.view3);
  std::optional<double> azimuth;
  std::optional<double> elevation;
  if (angles.size() == 2) {
    azimuth = DoubleOf(angles[0]);
    elevation = DoubleOf(angles[1]);
  }
  // An elevation beyond ±90 would look from behind the pole: refused, not
  // clamped.
  if (!azimuth || !elevation || !std::isfinite(*azimuth) ||
      !(std::fabs(*elevation) <= 90.0)) {
    return std::nullopt;
  }
  // The same angles as the explorer's keys reach: the azimuth wrapped.
  return model::Turned(view, *azimuth - view.azimuth,
                       *elevation - view.elevation);
}

std::optional<std::vector<double>> StateOfStart(
    const std::string& text,
    const model::OdeProblem& problem,
    std::ostream& err,
    messages::Language language) {
  std::vector<double> state = problem.start;
  std::vector<bool> given(state.size(), false);
  if (AssignValues("start", text, problem, state, given, err, language)) {
    return std::nullopt;
  }
  return state;
}

}  // namespace cli
