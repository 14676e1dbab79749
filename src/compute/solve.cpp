#include "compute/solve.h"

#include <cmath>

#include "compute/progress_reporter.h"
#include "compute/trace_curve.h"
#include "formula/evaluate_formula.h"
#include "model/axis_scale.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/integrator.h"
#include "solver/sample_curve.h"

namespace compute {

namespace {

// The right-hand side of a compiled formula, with the cache of function
// values that every pass of one computation shares.
class CompiledSlope {
 public:
  explicit CompiledSlope(const formula::CodeField& code) : code_(code) {}
  long double operator()(double x, double y) {
    return formula::EvaluateFormulaAt(code_, x, y, &cache_);
  }

 private:
  const formula::CodeField& code_;
  formula::FunctionCache cache_;
};

// Records what the options ask for while the passes run.
struct PassRecorder {
  ProgressReporter& progress;
  std::vector<StepRecord>* steps;
  std::vector<Point>* values;

  void OnStep(long double x, long double y, long double h) {
    if (steps != nullptr) {
      steps->push_back({x, y, h});
    }
    progress.Step(x);
  }
  void OnStored(long double x, long double y) {
    if (values != nullptr) {
      values->push_back({x, y});
    }
  }
};

// Passes the steps on to the progress reporter, and nothing else.
struct ProgressOnly {
  ProgressReporter& progress;
  void OnStep(long double x, long double /*y*/, long double /*h*/) {
    progress.Step(x);
  }
  void OnStored(long double /*x*/, long double /*y*/) {}
};

// Every curve has two parts: two passes for the fitted picture, two sides
// for a traced curve.
int PartsOf(const SolveOptions& options) {
  return 2 + 2 * static_cast<int>(options.starts.size());
}

// The first picture: the range pass fixes the y range, the axes are fitted,
// the sampling pass stores the curve's pixels. The observers watch the two
// passes.
template <typename RangeObserver, typename SamplingObserver>
void RunPasses(const model::Problem& problem,
               CompiledSlope& f,
               RangeObserver&& range,
               SamplingObserver&& sampling,
               ProgressReporter& progress,
               Result& result) {
  const solver::IntegrationInput input = solver::InputOf(problem);
  solver::SolverState state;
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    progress.BeginPart(Progress::Pass::Range, input.x_min, input.x_max);
    solver::IntegrateRange(f, input, state, range);
    model::ScaleAxes(input.x_min, input.x_max, state.y_low, state.y_high,
                     result.scale, *result.plot);
    progress.BeginPart(Progress::Pass::Sampling, input.x_min, input.x_max);
    solver::SampleCurve(f, input, result.scale, state, *result.plot, sampling);
  });
  if (fault) {
    result.fault = FaultAt{*fault, state.x, state.y};
  }
}

void SolveFitted(const model::Problem& problem,
                 CompiledSlope& f,
                 const SolveOptions& options,
                 ProgressReporter& progress,
                 Result& result) {
  Curve& curve = result.curves.emplace_back();
  curve.start = {real::LoadReal6(problem.x_min),
                 real::LoadReal6(problem.y_start)};
  if (!options.progress && !options.record_steps &&
      !options.record_curve_values) {
    // Nothing to watch: the passes run exactly as the solver's own run.
    RunPasses(problem, f, solver::NoPassObserver{}, solver::NoPassObserver{},
              progress, result);
    return;
  }
  if (!options.record_steps && !options.record_curve_values) {
    ProgressOnly watch{progress};
    RunPasses(problem, f, watch, watch, progress, result);
    return;
  }
  PassRecorder range{progress, options.record_steps ? &result.steps : nullptr,
                     nullptr};
  PassRecorder sampling{progress, nullptr,
                        options.record_curve_values ? &curve.points : nullptr};
  RunPasses(problem, f, range, sampling, progress, result);
}

// Stores the pixels of `curve` that lie on the plot area as the record's
// curve, so that the record draws the visible part of it as dots.
void StoreVisiblePixels(const Curve& curve,
                        const model::AxisScale& scale,
                        model::PlotData& plot) {
  int next = 0;
  for (const Point& point : curve.points) {
    const detail::ApproxPixel pixel = detail::PixelOf(scale, point);
    const long double col = model::kPlotLeft + pixel.col;
    const long double row = model::kPlotBottom - 1 - pixel.row;
    if (col < model::kPlotLeft || col > model::kPlotRight ||
        row < model::kPlotTop || row > model::kPlotBottom ||
        next >= model::kMaxRunPoints) {
      continue;
    }
    const model::PlotPoint stored{static_cast<std::uint16_t>(col),
                                  static_cast<std::uint16_t>(row)};
    if (next == 0 || stored != plot.points[next - 1]) {
      plot.points[next++] = stored;
    }
  }
  // The record always holds at least one point; with nothing visible it is
  // the top left corner, which lies on the frame.
  if (next == 0) {
    plot.points[0] = {0, 0};
    next = 1;
  }
  plot.point_last = static_cast<std::uint16_t>(next - 1);
}

// A view other than the fitted one: the axes are fitted to the view, and
// the problem's curve is traced through its start point across the view.
void SolveInView(const model::Problem& problem,
                 CompiledSlope& f,
                 const ViewRange& view,
                 ProgressReporter& progress,
                 Result& result) {
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    const long double x_min = real::RoundToReal6(view.x_min);
    const long double x_max = real::RoundToReal6(view.x_max);
    const long double y_min = real::RoundToReal6(view.y_min);
    const long double y_max = real::RoundToReal6(view.y_max);
    if (!(x_min < x_max) || !(y_min <= y_max)) {
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    model::ScaleAxes(x_min, x_max, y_min, y_max, result.scale, *result.plot,
                     model::LabelDigits::AsTheStepNeeds);
  });
  if (fault) {
    result.fault = FaultAt{*fault, view.x_min, view.y_min};
    return;
  }
  const Point start{real::LoadReal6(problem.x_min),
                    real::LoadReal6(problem.y_start)};
  result.curves.push_back(TraceCurve(
      f, start, real::LoadReal6(problem.accuracy), result.scale, progress));
  StoreVisiblePixels(result.curves.front(), result.scale, *result.plot);
}

// Adds the solution through each start point, rounded to a Real6 value
// first (a start that does not fit gives a curve with only its fault).
void AddCurves(CompiledSlope& f,
               long double accuracy,
               const std::vector<Point>& starts,
               const model::AxisScale& scale,
               ProgressReporter& progress,
               std::vector<Curve>& curves) {
  for (const Point& given : starts) {
    Point start;
    const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
      start = {real::RoundToReal6(given.x), real::RoundToReal6(given.y)};
    });
    if (fault) {
      Curve& curve = curves.emplace_back();
      curve.start = given;
      curve.fault = FaultAt{*fault, given.x, given.y};
      continue;
    }
    curves.push_back(TraceCurve(f, start, accuracy, scale, progress));
  }
}

}  // namespace

Result Solve(const model::Problem& problem, const SolveOptions& options) {
  Result result;
  formula::CompileResult compiled = formula::CompileFormula(problem.formula);
  if (!compiled.ok()) {
    result.compile_error = std::move(compiled.error);
    return result;
  }
  result.plot = std::make_unique<model::PlotData>();
  CompiledSlope f(compiled.code);
  ProgressReporter progress(options.progress, PartsOf(options));
  try {
    if (options.view) {
      SolveInView(problem, f, *options.view, progress, result);
    } else {
      SolveFitted(problem, f, options, progress, result);
    }
    if (!result.fault && !options.starts.empty()) {
      AddCurves(f, real::LoadReal6(problem.accuracy), options.starts,
                result.scale, progress, result.curves);
    }
  } catch (const CancelRequest&) {
    Result cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  return result;
}

std::optional<std::vector<Curve>> SolveThrough(
    const formula::CodeField& code,
    long double accuracy,
    const model::AxisScale& scale,
    const std::vector<Point>& starts,
    const ProgressCallback& progress_callback) {
  CompiledSlope f(code);
  ProgressReporter progress(progress_callback,
                            2 * static_cast<int>(starts.size()));
  std::vector<Curve> curves;
  try {
    AddCurves(f, accuracy, starts, scale, progress, curves);
  } catch (const CancelRequest&) {
    return std::nullopt;
  }
  return curves;
}

std::optional<long double> SlopeAt(const formula::CodeField& code,
                                   long double x,
                                   long double y) {
  try {
    const long double slope = formula::EvaluateFormulaAt(
        code, static_cast<double>(x), static_cast<double>(y));
    if (!std::isfinite(slope)) {
      return std::nullopt;
    }
    return slope;
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace compute
