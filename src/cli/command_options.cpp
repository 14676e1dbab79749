#include "cli/command_options.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/system_command.h"
#include "cli/typed_values.h"
#include "messages/text.h"

namespace cli {

OutputFiles ReadOutputFiles(const ParsedArgs& parsed) {
  return {
      .plot_file = OptionValue(parsed, "output"),
      .csv = OptionValue(parsed, "csv"),
      .json = OptionValue(parsed, "json"),
      .steps = OptionValue(parsed, "steps"),
      .png = OptionValue(parsed, "png"),
      .svg = OptionValue(parsed, "svg"),
      .pdf = OptionValue(parsed, "pdf"),
      .events = OptionValue(parsed, "events"),
  };
}

std::optional<std::string> OutputFiles::SharedFile() const {
  std::vector<std::filesystem::path> seen;
  for (const std::optional<std::string>* target : All()) {
    // A device such as /dev/null takes every output without losing one.
    std::error_code no_file;
    if (!*target || **target == "-" ||
        std::filesystem::is_character_file(**target, no_file)) {
      continue;
    }
    // The same file however it is spelled: absolute or relative, through
    // "." and "..", or through a link.
    std::error_code unresolved;
    std::filesystem::path path = std::filesystem::weakly_canonical(
        std::filesystem::absolute(**target, unresolved), unresolved);
    if (unresolved) {
      path = std::filesystem::path(**target).lexically_normal();
    }
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) {
      return **target;
    }
    seen.push_back(path);
  }
  return std::nullopt;
}

SystemValues ReadSystemValues(const ParsedArgs& parsed) {
  const auto flag = [&parsed](const char* name) {
    return parsed.options.contains(name);
  };
  return {
      .given = GivesASystem(parsed),
      .dx = OptionValue(parsed, "dx"),
      .dy = OptionValue(parsed, "dy"),
      .x0 = OptionValue(parsed, "x0"),
      .t0 = OptionValue(parsed, "t0"),
      .t1 = OptionValue(parsed, "t1"),
      .problem_file = OptionValue(parsed, "problem"),
      .nullclines = flag("nullclines"),
      .equilibria = flag("equilibria"),
      .separatrices = flag("separatrices"),
      .time = flag("time"),
      .lyapunov = flag("lyapunov"),
      .cycle = flag("cycle"),
  };
}

namespace {

// The kind of problem `parsed` gives, with what `rules` refuse; nothing
// after one line on `err` for a refused one.
std::optional<ProblemKind> ReadKind(const ParsedArgs& parsed,
                                    OptionRules rules,
                                    std::ostream& err,
                                    messages::Language language) {
  if (!rules.one_kind) {
    return GivesASystem(parsed) ? ProblemKind::System : ProblemKind::Scalar;
  }
  const std::optional<ProblemKind> kind = KindOfProblem(parsed, err, language);
  if (kind != ProblemKind::Scalar || !rules.scalar_without_layers) {
    return kind;
  }
  for (const OptionSpec& layer : kLayerOptions) {
    if (parsed.options.contains(layer.long_name)) {
      UsageError(
          err,
          messages::Format(messages::MessageId::CliUnknownOption, language,
                           {{"option", std::string("--") + layer.long_name}}),
          language);
      return std::nullopt;
    }
  }
  return kind;
}

}  // namespace

std::optional<CommandOptions> ReadCommandOptions(const ParsedArgs& parsed,
                                                 std::ostream& err,
                                                 messages::Language language,
                                                 OptionRules rules) {
  const std::optional<ProblemKind> kind =
      ReadKind(parsed, rules, err, language);
  if (!kind) {
    return std::nullopt;
  }
  std::optional<PictureOptions> picture =
      ReadPictureOptions(parsed, err, language);
  if (!picture) {
    return std::nullopt;
  }
  CommandOptions options;
  options.kind = *kind;
  options.picture = std::move(*picture);
  options.operands = parsed.operands;
  options.problem = {
      .formula = OptionValue(parsed, "formula"),
      .x_min = OptionValue(parsed, "xmin"),
      .x_max = OptionValue(parsed, "xmax"),
      .y_start = OptionValue(parsed, "y0"),
      .accuracy = OptionValue(parsed, "accuracy"),
      .parameters = {},
  };
  options.ode = ReadOdeValues(parsed);
  options.outputs = ReadOutputFiles(parsed);
  // The second output written would replace the first one's file.
  if (std::optional<std::string> shared = options.outputs.SharedFile()) {
    err << "dglplot: "
        << messages::Format(messages::MessageId::CliSameOutputFile, language,
                            {{"file", *shared}})
        << '\n';
    return std::nullopt;
  }
  // Two documents on standard output would run into one another.
  if (options.outputs.ToStandardOutput() > 1) {
    err << "dglplot: "
        << messages::Text(messages::MessageId::CliOneStreamOutput, language)
        << '\n';
    return std::nullopt;
  }
  options.exact = OptionValue(parsed, "exact");
  options.events = ReadEventValues(parsed);
  options.vary = OptionValue(parsed, "vary");
  options.system = ReadSystemValues(parsed);
  // A system's parameters may have longer names than the single equation's.
  const formula::ParameterNames names = options.system.given
                                            ? formula::ParameterNames::System
                                            : formula::ParameterNames::Letters;
  if (!ReadParameterOptions(parsed, names, options.problem.parameters, err,
                            language) ||
      !ReadSweepOption(parsed, names, options.problem.parameters, options.sweep,
                       err, language)) {
    return std::nullopt;
  }
  return options;
}

}  // namespace cli
