#include "compute/solve.h"

#include <cmath>

#include "compute/progress_reporter.h"
#include "compute/scalar_events.h"
#include "compute/trace_curve.h"
#include "formula/evaluate_formula.h"
#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"
#include "solver/integrator.h"

namespace compute {

namespace {

// Watches one pass of the first picture: reports its progress and records
// what the options ask for.
struct PassWatch {
  ProgressReporter& progress;
  Progress::Pass pass;
  long double from;
  long double to;
  std::vector<StepRecord>* steps;
  Trajectory* values;

  void OnPassBegin() { progress.BeginPart(pass, from, to); }
  void OnStep(long double x, long double y, long double h) {
    // Step records grow as they come: their count is not known before.
    if (steps != nullptr) {
      steps->push_back({static_cast<double>(x),
                        {static_cast<double>(y)},
                        static_cast<double>(h)});
    }
    progress.Step(x);
  }
  void OnStored(long double x, long double y) {
    if (values != nullptr) {
      detail::KeepPoint({x, y}, *values);
    }
  }
};

// Every curve has two parts: two passes for the fitted picture, two sides
// for a traced curve.
int PartsOf(const SolveOptions& options) {
  return 2 + 2 * static_cast<int>(options.starts.size()) +
         (options.events.empty() ? 0 : 1);
}

// The events of the problem's solution, by a run of their own over the
// range pass's steps.
void LocateEvents(const model::Problem& problem,
                  solver::FormulaSlope& f,
                  const SolveOptions& options,
                  ProgressReporter& progress,
                  Solved& solved) {
  const model::OdeProblem names = EventNamesOf(problem);
  if (CompileEvents(names, options.events, solved.compiled_events) ||
      solved.compiled_events.empty()) {
    solved.compiled_events = {};
    return;
  }
  const CompiledSystem values = ParametersOf(names);
  solved.trajectories.front().events = LocateScalarEvents(
      f, solver::InputOf(problem), values, solved.compiled_events, progress);
}

// The first picture: the range pass fixes the y range, the axes are fitted,
// the sampling pass stores the curve's pixels.
std::optional<FaultAt> SolveFitted(const model::Problem& problem,
                                   solver::FormulaSlope& f,
                                   const SolveOptions& options,
                                   ProgressReporter& progress,
                                   Solved& solved) {
  const solver::IntegrationInput input = solver::InputOf(problem);
  Trajectory& curve = solved.trajectories.emplace_back();
  curve.start = {input.x_min, input.x_min, input.y_start};
  curve.start_state = {static_cast<double>(input.y_start)};
  solver::SolverState state;
  solver::RunResult run;
  if (!options.progress && !options.record_steps &&
      !options.record_curve_values) {
    // Nothing to watch: the passes run without an observer.
    run = solver::ComputeFirstPicture(f, input, *solved.plot, solved.scale,
                                      state);
  } else {
    if (options.record_curve_values) {
      curve.points.reserve(model::kMaxRunPoints);
      curve.states.reserve(model::kMaxRunPoints);
    }
    PassWatch range{progress,
                    Progress::Pass::Range,
                    input.x_min,
                    input.x_max,
                    options.record_steps ? &solved.steps : nullptr,
                    nullptr};
    PassWatch sampling{
        progress,    Progress::Pass::Sampling,
        input.x_min, input.x_max,
        nullptr,     options.record_curve_values ? &curve : nullptr};
    run = solver::ComputeFirstPicture(f, input, *solved.plot, solved.scale,
                                      state, range, sampling);
  }
  if (run.fault) {
    return FaultAt{*run.fault, run.x, run.y};
  }
  return std::nullopt;
}

// Stores the pixels of `curve` that lie on the plot area as the record's
// curve, so that the record draws the visible part of it as dots.
void StoreVisiblePixels(const Trajectory& curve,
                        const model::AxisScale& scale,
                        model::PlotData& plot) {
  const model::ScreenMap map(scale);
  int next = 0;
  for (const TimedPoint& point : curve.points) {
    const detail::ApproxPixel pixel =
        detail::PixelOf(map, Point{point.x, point.y});
    const long double col = model::kXMinColumn + pixel.col;
    const long double row = model::kYMinRow - pixel.row;
    if (col < model::kXMinColumn || col > model::kXMaxColumn ||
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
std::optional<FaultAt> SolveInView(const model::Problem& problem,
                                   solver::FormulaSlope& f,
                                   const ViewRange& view,
                                   ProgressReporter& progress,
                                   Solved& solved) {
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    const long double x_min = real::RoundToReal6(view.x_min);
    const long double x_max = real::RoundToReal6(view.x_max);
    const long double y_min = real::RoundToReal6(view.y_min);
    const long double y_max = real::RoundToReal6(view.y_max);
    if (!(x_min < x_max) || !(y_min <= y_max)) {
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    model::ScaleAxes(x_min, x_max, y_min, y_max, solved.scale, *solved.plot,
                     model::LabelDigits::AsTheStepNeeds);
  });
  if (fault) {
    return FaultAt{*fault, view.x_min, view.y_min};
  }
  const Point start{real::LoadReal6(problem.x_min),
                    real::LoadReal6(problem.y_start)};
  solved.trajectories.push_back(TraceCurve(
      f, start, real::LoadReal6(problem.accuracy), solved.scale, progress));
  StoreVisiblePixels(solved.trajectories.front(), solved.scale, *solved.plot);
  return std::nullopt;
}

// Adds the solution through each start point, rounded to a Real6 value
// first (a start that does not fit gives a curve with only its fault).
void AddCurves(solver::FormulaSlope& f,
               long double accuracy,
               const std::vector<Point>& starts,
               const model::AxisScale& scale,
               ProgressReporter& progress,
               std::vector<Trajectory>& curves) {
  for (const Point& given : starts) {
    Point start;
    const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
      start = {real::RoundToReal6(given.x), real::RoundToReal6(given.y)};
    });
    if (fault) {
      // The given values, not Real6 ones: no state is kept for them.
      Trajectory& curve = curves.emplace_back();
      curve.start = {given.x, given.x, given.y};
      curve.forward_end = TrajectoryEnd::Fault;
      curve.backward_end = TrajectoryEnd::Fault;
      curve.fault_at = curve.start;
      curve.fault = *fault;
      continue;
    }
    curves.push_back(TraceCurve(f, start, accuracy, scale, progress));
  }
}

}  // namespace

Result Solve(const model::Problem& problem, const SolveOptions& options) {
  formula::CompileResult compiled =
      formula::CompileFormula(problem.formula, problem.parameters);
  if (!compiled.ok()) {
    return ProblemCompileError{0, *compiled.error, false};
  }
  Solved solved;
  solved.plot = std::make_unique<model::PlotData>();
  solved.code = compiled.code;
  solver::FormulaSlope f(compiled.code);
  ProgressReporter progress(options.progress, PartsOf(options));
  try {
    const std::optional<FaultAt> fault =
        options.view ? SolveInView(problem, f, *options.view, progress, solved)
                     : SolveFitted(problem, f, options, progress, solved);
    if (fault) {
      return *fault;
    }
    if (!options.starts.empty()) {
      AddCurves(f, real::LoadReal6(problem.accuracy), options.starts,
                solved.scale, progress, solved.trajectories);
    }
    if (!options.events.empty()) {
      LocateEvents(problem, f, options, progress, solved);
    }
  } catch (const CancelRequest&) {
    return Cancelled{};
  }
  return solved;
}

std::optional<std::vector<Trajectory>> SolveThrough(
    const formula::CodeField& code,
    long double accuracy,
    const model::AxisScale& scale,
    const std::vector<Point>& starts,
    const ProgressCallback& progress_callback) {
  solver::FormulaSlope f(code);
  ProgressReporter progress(progress_callback,
                            2 * static_cast<int>(starts.size()));
  std::vector<Trajectory> curves;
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
