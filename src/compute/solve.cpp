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
// range pass's steps; `compiled` gets the events that compile.
std::vector<EventPoint> LocateEvents(const model::Problem& problem,
                                     solver::FormulaSlope& f,
                                     const SolveOptions& options,
                                     ProgressReporter& progress,
                                     CompiledEvents& compiled) {
  const model::OdeProblem names = EventNamesOf(problem);
  if (CompileEvents(names, options.events, compiled) || compiled.empty()) {
    compiled = {};
    return {};
  }
  const CompiledSystem values = ParametersOf(names);
  return LocateScalarEvents(f, solver::InputOf(problem), values, compiled,
                            progress);
}

// The point where a stopping event ends the solution: the last event
// located, when it is one of a stopping event (none follows it).
std::optional<EventPoint> StopOf(const std::vector<EventPoint>& events,
                                 const CompiledEvents& compiled) {
  if (events.empty() ||
      !compiled.requests[static_cast<std::size_t>(events.back().event)]
           .rule.stop) {
    return std::nullopt;
  }
  return events.back();
}

// The problem up to a stop at `x`: its picture is fitted to that range (the
// stop rounded to a Real6, when that leaves a range at all).
model::Problem UntilStop(const model::Problem& problem, double x) {
  model::Problem until = problem;
  const real::Real6 end = real::StoreReal6(x);
  if (real::LoadReal6(end) > real::LoadReal6(problem.x_min)) {
    until.x_max = end;
  }
  return until;
}

// Ends the problem's curve (trajectory 0 and the record's pixels) at the
// stop: what lies beyond it goes, the stop itself is its last point.
void EndAtStop(const EventPoint& stop,
               const model::AxisScale& scale,
               Solved& solved) {
  const long double x = stop.t;
  const long double y = stop.state.back();  // the state is (x, y)
  Trajectory& curve = solved.trajectories.front();
  std::size_t kept = 0;
  while (kept < curve.points.size() && curve.points[kept].t <= x) {
    ++kept;
  }
  // Without kept values (none asked for) there is nothing to end.
  if (!curve.points.empty()) {
    curve.points.resize(kept);
    curve.states.resize(kept);
    curve.points.push_back({x, x, y});
    curve.states.push_back(static_cast<double>(y));
  }
  curve.forward_end = TrajectoryEnd::Event;
  const model::ScreenMap map(scale);
  const long double last_column =
      model::kXMinColumn + detail::PixelOf(map, Point{x, y}).col;
  model::PlotData& plot = *solved.plot;
  int last = 0;
  while (last < plot.point_last && plot.points[last + 1].col <= last_column) {
    ++last;
  }
  plot.point_last = static_cast<std::uint16_t>(last);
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
    // The events first: a stopping one ends the problem's curve, and its
    // picture is that of the range up to the stop.
    std::vector<EventPoint> events;
    if (!options.events.empty()) {
      events =
          LocateEvents(problem, f, options, progress, solved.compiled_events);
    }
    const std::optional<EventPoint> stop =
        StopOf(events, solved.compiled_events);
    std::optional<model::Problem> until;
    if (stop && !options.view) {
      until = UntilStop(problem, stop->t);
    }
    const model::Problem& range = until ? *until : problem;
    const std::optional<FaultAt> fault =
        options.view ? SolveInView(problem, f, *options.view, progress, solved)
                     : SolveFitted(range, f, options, progress, solved);
    if (fault) {
      return *fault;
    }
    if (stop) {
      EndAtStop(*stop, solved.scale, solved);
    }
    solved.trajectories.front().events = std::move(events);
    if (!options.starts.empty()) {
      AddCurves(f, real::LoadReal6(problem.accuracy), options.starts,
                solved.scale, progress, solved.trajectories);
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
