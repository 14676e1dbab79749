#include "cli/command_options.h"

#include <string_view>

namespace cli {

namespace {

std::optional<std::string> ValueOf(const ParsedArgs& parsed,
                                   std::string_view name) {
  auto value = parsed.options.find(std::string(name));
  if (value == parsed.options.end()) {
    return std::nullopt;
  }
  return value->second;
}

}  // namespace

OutputFiles ReadOutputFiles(const ParsedArgs& parsed) {
  return {
      .plot_file = ValueOf(parsed, "output"),
      .csv = ValueOf(parsed, "csv"),
      .json = ValueOf(parsed, "json"),
      .steps = ValueOf(parsed, "steps"),
      .png = ValueOf(parsed, "png"),
      .svg = ValueOf(parsed, "svg"),
      .pdf = ValueOf(parsed, "pdf"),
  };
}

std::optional<CommandOptions> ReadCommandOptions(const ParsedArgs& parsed,
                                                 std::ostream& err) {
  std::optional<PictureOptions> picture = ReadPictureOptions(parsed, err);
  if (!picture) {
    return std::nullopt;
  }
  CommandOptions options;
  options.picture = std::move(*picture);
  options.operands = parsed.operands;
  options.problem = {
      .formula = ValueOf(parsed, "formula"),
      .x_min = ValueOf(parsed, "xmin"),
      .x_max = ValueOf(parsed, "xmax"),
      .y_start = ValueOf(parsed, "y0"),
      .accuracy = ValueOf(parsed, "accuracy"),
      .parameters = {},
  };
  options.outputs = ReadOutputFiles(parsed);
  options.exact = ValueOf(parsed, "exact");
  if (!ReadParameterOptions(parsed, options.problem.parameters, err) ||
      !ReadSweepOption(parsed, options.problem.parameters, options.sweep,
                       err)) {
    return std::nullopt;
  }
  return options;
}

}  // namespace cli
