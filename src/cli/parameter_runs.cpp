#include "cli/parameter_runs.h"

#include <limits>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "formula/compile_formula.h"
#include "formula/parameters.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "real/recovery_point.h"

namespace cli {

namespace {

// Stands for "no value here": a point where the known solution cannot be evaluated, and the gap
// between two known-solution lines.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// Samples of a known solution's line across the picture.
constexpr int kKnownSamples = 601;

// `problem` with the sweep's parameter set to `value` (rounded to a Real6).
model::Problem WithValue(const model::Problem& problem,
                         const std::string& name,
                         long double value) {
  // Works on a copy, so the caller's problem keeps its own value and each swept problem can be
  // solved independently.
  model::Problem one = problem;
  SetParameterValue(one.parameters, name, value);
  return one;
}

}  // namespace

long double SetParameterValue(model::Parameters& parameters,
                              const std::string& name,
                              long double value) {
  const std::optional<int> index = formula::FindParameter(parameters, name);
  if (!index) {
    return value;
  }
  model::Parameter& parameter = parameters[static_cast<std::size_t>(*index)];
  real::Real6 stored = parameter.value;
  real::RunWithRecoveryPoint(
      [&] { stored = real::StoreReal6(real::RoundToReal6(value)); });
  parameter.Set(stored);
  return real::LoadReal6(stored);
}

std::optional<int> AddKnownSolution(const std::string& formula,
                                    const model::Problem& problem,
                                    const std::optional<Sweep>& sweep,
                                    const compute::Solved& run,
                                    RunExtras& extras,
                                    std::ostream& err,
                                    messages::Language language) {
  const std::optional<std::string> cp437 = charset::Utf8ToCp437(formula);
  if (!cp437) {
    return UsageError(err,
                      messages::Format(messages::MessageId::CliFormulaNotCp437,
                                       language, {{"formula", formula}}),
                      language);
  }
  extras.data.exact_formula = formula;
  // Curve 0, or every curve of a sweep with its own value.
  const std::size_t count =
      sweep ? extras.data.parameter_values.size() : std::size_t{1};
  const model::ScreenMap map(run.scale);
  for (std::size_t c = 0; c < count && c < run.trajectories.size(); ++c) {
    const model::Problem one =
        sweep ? WithValue(problem, sweep->name, extras.data.parameter_values[c])
              : problem;
    const formula::CompileResult compiled =
        formula::CompileFormula(*cp437, one.parameters);
    if (!compiled.ok()) {
      return ReportCompileError(err, *cp437, *compiled.error, language);
    }
    auto exact_at = [&](long double x) {
      return compute::SlopeAt(compiled.code, x, 0.0L).value_or(kNaN);
    };
    std::vector<long double>& values = extras.data.exact.emplace_back();
    for (const compute::TimedPoint& point : run.trajectories[c].points) {
      values.push_back(exact_at(point.x));
    }
    for (int k = 0; k < kKnownSamples; ++k) {
      const long double column =
          model::kPlotLeft + static_cast<long double>(k) *
                                 (model::kPlotRight - model::kPlotLeft) /
                                 (kKnownSamples - 1);
      const long double x = map.X(column);
      extras.known_solution.push_back({x, exact_at(x)});
    }
    extras.known_solution.push_back({kNaN, kNaN});  // breaks the line
  }
  return std::nullopt;
}

}  // namespace cli
