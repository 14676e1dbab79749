#include "compute/solve_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "compute/progress_reporter.h"
#include "compute/system_cycles.h"
#include "compute/system_field.h"
#include "compute/system_parts.h"
#include "compute/trajectory.h"
#include "model/axis_scale.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/integrate_ode.h"

namespace compute {

namespace {

// Fits the axes to x_low..x_high × y_low..y_high by the 1-2-5 rule; false
// where they cannot be fitted (ScaleAxes faulted).
bool FitAxes(long double x_low,
             long double x_high,
             long double y_low,
             long double y_high,
             Solved& solved) {
  auto plot = std::make_unique<model::PlotData>();
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    const long double x0 = real::RoundToReal6(x_low);
    const long double x1 = real::RoundToReal6(x_high);
    const long double y0 = real::RoundToReal6(y_low);
    const long double y1 = real::RoundToReal6(y_high);
    if (!(x0 < x1) || !(y0 <= y1)) {
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    model::ScaleAxes(x0, x1, y0, y1, solved.scale, *plot,
                     model::LabelDigits::AsTheStepNeeds);
  });
  if (fault) {
    return false;
  }
  solved.view = {real::LoadReal6(solved.scale.x_axis_min),
                 real::LoadReal6(solved.scale.x_axis_max),
                 real::LoadReal6(solved.scale.y_axis_min),
                 real::LoadReal6(solved.scale.y_axis_max)};
  return true;
}

// A range of no width around `v` gets one: v ± |v| (± 1 at 0); so does one
// narrower than kNoiseWidth of its size, the rounding noise of a solution
// that stands still (an equilibrium's, opened from a diagram).
constexpr long double kNoiseWidth = 1e-9L;

void Widen(long double& low, long double& high) {
  const long double size = std::max(std::fabs(low), std::fabs(high));
  if (low == high || high - low <= kNoiseWidth * size) {
    const long double v = (low + high) / 2.0L;
    const long double d = v == 0.0L ? 1.0L : std::fabs(v);
    low = v - d;
    high = v + d;
  }
}

// FitAxes, then once more with an end moved out where the trajectory passes
// it: the 1-2-5 rule lets a range pass an axis end by up to a tenth of a
// step (the single equation's first picture keeps that), a system's
// picture holds its whole trajectory.
bool FitHolding(long double x_low,
                long double x_high,
                long double y_low,
                long double y_high,
                Solved& solved) {
  if (!FitAxes(x_low, x_high, y_low, y_high, solved)) {
    return false;
  }
  const ViewRange fitted = solved.view;
  const long double x_margin = real::LoadReal6(solved.scale.x_step) / 10.0L;
  const long double y_margin = real::LoadReal6(solved.scale.y_step) / 10.0L;
  const auto out = [](long double end, bool passed, long double margin) {
    return passed ? end + margin : end;
  };
  const long double x0 = out(x_low, fitted.x_min > x_low, -x_margin);
  const long double x1 = out(x_high, fitted.x_max < x_high, x_margin);
  const long double y0 = out(y_low, fitted.y_min > y_low, -y_margin);
  const long double y1 = out(y_high, fitted.y_max < y_high, y_margin);
  if ((x0 != x_low || x1 != x_high || y0 != y_low || y1 != y_high) &&
      !FitAxes(x0, x1, y0, y1, solved)) {
    FitAxes(x_low, x_high, y_low, y_high, solved);
  }
  return true;
}

// The largest axis end the axes' 6-byte reals step and label.
constexpr long double kLargestAxisEnd = 1e36L;

// The axes around the problem's trajectory's `range` (a point that stays
// put gets a range around it). A trajectory that grows beyond what the
// axes can step (past 1E+36) gets the axes of its part within that; a
// range the axes still cannot step falls back to one around its middle,
// then to -1..1.
void FitToRange(const Box& range, Solved& solved) {
  long double x_low = range.x_min;
  long double x_high = range.x_max;
  long double y_low = range.y_min;
  long double y_high = range.y_max;
  Widen(x_low, x_high);
  Widen(y_low, y_high);
  if (FitHolding(x_low, x_high, y_low, y_high, solved)) {
    return;
  }
  const auto within = [](long double v) {
    return std::clamp(v, -kLargestAxisEnd, kLargestAxisEnd);
  };
  long double xc_low = within(x_low);
  long double xc_high = within(x_high);
  long double yc_low = within(y_low);
  long double yc_high = within(y_high);
  Widen(xc_low, xc_high);
  Widen(yc_low, yc_high);
  if (FitHolding(xc_low, xc_high, yc_low, yc_high, solved)) {
    return;
  }
  const long double x_mid = (x_low + x_high) / 2.0L;
  const long double y_mid = (y_low + y_high) / 2.0L;
  const long double d = std::max({std::fabs(x_mid), std::fabs(y_mid), 1.0L});
  if (FitAxes(x_mid - d, x_mid + d, y_mid - d, y_mid + d, solved)) {
    return;
  }
  FitAxes(-1.0L, 1.0L, -1.0L, 1.0L, solved);
}

void FitToView(const ViewRange& view, Solved& solved) {
  if (!FitAxes(view.x_min, view.x_max, view.y_min, view.y_max, solved)) {
    FitAxes(-1.0L, 1.0L, -1.0L, 1.0L, solved);
  }
}

// The trajectories through the added starts, both ways each.
void AddTrajectories(const CompiledSystem& system,
                     const SolveOptions& options,
                     const StartState& problem_start,
                     const TraceSettings& settings,
                     ProgressReporter& progress,
                     std::vector<Trajectory>& trajectories) {
  std::vector<StartState> starts =
      StartsThrough(options.starts, options.axes, problem_start);
  for (const std::vector<double>& state : options.full_starts) {
    starts.push_back({problem_start.t, state});
  }
  if (starts.size() > static_cast<std::size_t>(kMaxAddedCurves)) {
    starts.resize(static_cast<std::size_t>(kMaxAddedCurves));
  }
  std::vector<Trajectory> traced =
      TraceBothWays(system, starts, settings, progress);
  for (Trajectory& trajectory : traced) {
    trajectories.push_back(std::move(trajectory));
  }
}

// The problem's trajectory, both sides of each added one and the four
// branches of one saddle (more saddles share the last of them).
int PartsOf(const SolveOptions& options) {
  const int added = static_cast<int>(
      std::min(options.starts.size() + options.full_starts.size(),
               static_cast<std::size_t>(kMaxAddedCurves)));
  return 1 + 2 * added + (options.separatrices ? 4 : 0) +
         (options.lyapunov ? 1 : 0) + (options.cycles ? 2 : 0);
}

void Sample(SystemField& field,
            const model::OdeProblem& problem,
            const TraceSettings& settings,
            double dt,
            Solved& solved) {
  solved.samples = SampleTrajectory(field, {problem.t0, problem.start},
                                    problem.t1, settings, dt);
}

// The axes' ranges of the problem's trajectory: the first pass keeps every
// step, then the trajectory is traced again at the spacing of the fitted
// view.
void TraceProblemTrajectory(SystemField& field,
                            const StartState& start,
                            const SolveOptions& options,
                            TraceSettings& settings,
                            ProgressReporter& progress,
                            Solved& solved) {
  std::vector<StepRecord>* steps =
      options.record_steps ? &solved.steps : nullptr;
  if (options.view) {
    solved.trajectories.push_back(TraceTrajectory(field, start, Sides::Forward,
                                                  settings, progress, steps));
    return;
  }
  FitToRange(RangeOfTrajectory(field, start, settings, progress), solved);
  settings = InView(settings, solved.view);
  solved.trajectories.push_back(
      TraceTrajectory(field, start, Sides::Forward, settings, progress, steps));
}

}  // namespace

Result Solve(const model::OdeProblem& problem, const SolveOptions& options) {
  const int n = problem.Dimension();
  if (n >= 1 && !options.axes.Fit(n)) {
    // Axes that name a variable the problem does not have (the default
    // x, y for a problem of one variable) are its first picture's.
    SolveOptions fitted = options;
    fitted.axes = FirstAxes(n);
    return Solve(problem, fitted);
  }
  Solved solved;
  if (auto error = CompileSystem(problem, solved.system)) {
    return *error;
  }
  solved.uses_t = solved.system.uses_t;
  solved.start = problem.start;
  solved.axes = options.axes;
  SystemField field(solved.system);
  field.SetRest(problem.start);
  if (CompileEvents(problem, options.events, solved.compiled_events)) {
    solved.compiled_events = {};
  }
  TraceSettings settings = TraceSettingsOf(problem, options.axes);
  settings.events = &solved.compiled_events;
  ProgressReporter progress(options.progress, PartsOf(options));
  const StartState start{problem.t0, problem.start};
  try {
    if (options.view) {
      FitToView(*options.view, solved);
      settings = InView(settings, solved.view);
    }
    TraceProblemTrajectory(field, start, options, settings, progress, solved);
    if (options.sample) {
      Sample(field, problem, settings, *options.sample, solved);
    }
    AddTrajectories(solved.system, options, start, settings, progress,
                    solved.trajectories);
    settings.events = nullptr;  // separatrices have no events
    UpdatePlaneLayers(
        field, problem.t0, settings, PlaneLayers{},
        {options.nullclines, options.equilibria, options.separatrices},
        progress, solved);
    if (options.lyapunov) {
      ComputeLyapunov(field, problem, progress, solved);
    }
    if (options.cycles) {
      SearchCycles(field, problem, settings, options.sample, progress, solved);
    }
  } catch (const CancelRequest&) {
    return Cancelled{};
  }
  return solved;
}

Result Solve(const model::SystemProblem& problem, const SolveOptions& options) {
  return Solve(model::OdeProblemOf(problem), options);
}

}  // namespace compute
