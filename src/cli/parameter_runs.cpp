#include "cli/parameter_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// Samples of a known solution's line across the picture.
constexpr int kKnownSamples = 601;

// `problem` with the sweep's parameter set to `value` (rounded to a Real6).
model::Problem WithValue(const model::Problem& problem,
                         const std::string& name,
                         long double value) {
  model::Problem one = problem;
  SetParameterValue(one.parameters, name, value);
  return one;
}

// Widens the y range of `view` to the values of `points` whose x lies in
// x_min..x_max.
void WidenTo(const std::vector<compute::Point>& points,
             long double x_min,
             long double x_max,
             compute::ViewRange& view,
             bool& any) {
  for (const compute::Point& point : points) {
    if (!std::isfinite(point.y) || point.x < x_min || point.x > x_max) {
      continue;
    }
    view.y_min = any ? std::min(view.y_min, point.y) : point.y;
    view.y_max = any ? std::max(view.y_max, point.y) : point.y;
    any = true;
  }
}

// A sweep's value in the legend: six digits at most ("-0.866667").
std::string LegendNumber(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", value);
  return text;
}

}  // namespace

long double SetParameterValue(model::Parameters& parameters,
                              const std::string& name,
                              long double value) {
  const std::optional<int> index = formula::FindParameter(parameters, name);
  if (!index) {
    return value;
  }
  real::Real6& stored = parameters[static_cast<std::size_t>(*index)].value;
  real::RunWithRecoveryPoint(
      [&] { stored = real::StoreReal6(real::RoundToReal6(value)); });
  return real::LoadReal6(stored);
}

void AddSweepColoursAndLegend(std::size_t curve_count,
                              RunExtras& extras,
                              messages::Language language) {
  extras.sweep = true;
  for (std::size_t i = 0; i < curve_count; ++i) {
    extras.colours.push_back(draw::AddedCurveColour(static_cast<int>(i)));
  }
  const std::vector<long double>& values = extras.data.parameter_values;
  for (std::size_t i = 0; i < values.size() && i < curve_count; ++i) {
    extras.legend.push_back(
        {extras.colours[i],
         messages::Cp437Format(messages::MessageId::SweepLegendEntry, language,
                               {{"name", extras.data.parameter_name},
                                {"value", LegendNumber(values[i])}})});
  }
}

compute::Result SolveSweep(const model::Problem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language) {
  std::vector<model::Problem> problems;
  for (int i = 0; i < sweep.count; ++i) {
    problems.push_back(WithValue(problem, sweep.name, sweep.Value(i)));
  }
  const long double x_min = real::LoadReal6(problem.x_min);
  const long double x_max = real::LoadReal6(problem.x_max);
  // The range pass: each curve traced across the problem's x range in a
  // provisional view (its y range sets only how densely points are kept).
  const long double y_start = real::LoadReal6(problem.y_start);
  const long double half = std::max(1.0L, std::fabs(y_start) / 2);
  compute::SolveOptions provisional;
  provisional.view =
      compute::ViewRange{x_min, x_max, y_start - half, y_start + half};
  provisional.record_curve_values = true;
  compute::ViewRange view{x_min, x_max, 0.0L, 0.0L};
  bool any = false;
  std::optional<compute::Result> first_failure;
  for (const model::Problem& one : problems) {
    compute::Result run = SolveFromCommandLine(one, provisional, language);
    if (run.cancelled()) {
      return run;
    }
    if (!run.ok()) {
      if (!first_failure) {
        first_failure = std::move(run);
      }
      continue;
    }
    WidenTo(run.solved()->curves.front().points, x_min, x_max, view, any);
  }
  if (!any) {
    if (first_failure) {
      return std::move(*first_failure);
    }
    // No curve has a point in the range: the first value's own picture
    // says why (its fault).
    return SolveFromCommandLine(problems.front(), {}, language);
  }
  options.view = view;
  options.record_curve_values = true;
  const std::vector<compute::Point> starts = std::move(options.starts);
  std::optional<compute::Result> picture;
  std::vector<compute::Curve> curves;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    options.starts = i == 0 ? starts : std::vector<compute::Point>{};
    compute::Result run = SolveFromCommandLine(problems[i], options, language);
    if (!run.ok()) {
      return run;  // cancelled, or the view cannot be computed
    }
    curves.push_back(run.solved()->curves.front());
    if (i == 0) {
      picture = std::move(run);
    }
    extras.data.parameter_values.push_back(real::LoadReal6(
        problems[i]
            .parameters[static_cast<std::size_t>(
                *formula::FindParameter(problems[i].parameters, sweep.name))]
            .value));
  }
  compute::Solved& solved = *picture->solved();
  curves.insert(curves.end(), solved.curves.begin() + 1, solved.curves.end());
  solved.curves = std::move(curves);
  extras.data.parameter_name = sweep.name;
  AddSweepColoursAndLegend(solved.curves.size(), extras, language);
  return std::move(*picture);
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
  for (std::size_t c = 0; c < count && c < run.curves.size(); ++c) {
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
    for (const compute::Point& point : run.curves[c].points) {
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
