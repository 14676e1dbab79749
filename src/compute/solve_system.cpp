#include "compute/solve_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "compute/equilibria.h"
#include "compute/level_curves.h"
#include "compute/progress_reporter.h"
#include "compute/separatrices.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"
#include "formula/evaluate_formula.h"
#include "model/axis_scale.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"

namespace compute {

namespace {

// A trajectory keeps a point where it moved a 4000th of the view.
constexpr long double kSpacingPerView = 1.0L / 4000.0L;

bool UsesT(const formula::CodeField& code) {
  for (std::size_t p = 0; p < code.code.size();) {
    const auto op = static_cast<formula::Op>(code.code[p]);
    if (op == formula::Op::PushT) {
      return true;
    }
    if (op >= formula::Op::End) {
      return false;
    }
    p += op == formula::Op::Const ? 7 : 1;
  }
  return false;
}

// Fits the axes to x_low..x_high × y_low..y_high by the 1-2-5 rule; false
// where they cannot be fitted (ScaleAxes faulted).
bool FitAxes(long double x_low,
             long double x_high,
             long double y_low,
             long double y_high,
             SystemSolved& solved) {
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

// A range of no width around `v` gets one: v ± |v| (± 1 at 0).
void Widen(long double& low, long double& high) {
  if (low == high) {
    const long double d = low == 0.0L ? 1.0L : std::fabs(low);
    low -= d;
    high += d;
  }
}

// The axes around the problem's trajectory (a point that stays put gets a
// range around it); a range the axes cannot step falls back to one around
// its middle, then to -1..1.
void FitToTrajectory(const Trajectory& trajectory, SystemSolved& solved) {
  long double x_low = trajectory.start.x;
  long double x_high = x_low;
  long double y_low = trajectory.start.y;
  long double y_high = y_low;
  for (const TimedPoint& p : trajectory.points) {
    x_low = std::min(x_low, p.x);
    x_high = std::max(x_high, p.x);
    y_low = std::min(y_low, p.y);
    y_high = std::max(y_high, p.y);
  }
  Widen(x_low, x_high);
  Widen(y_low, y_high);
  if (FitAxes(x_low, x_high, y_low, y_high, solved)) {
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

void FitToView(const ViewRange& view, SystemSolved& solved) {
  if (!FitAxes(view.x_min, view.x_max, view.y_min, view.y_max, solved)) {
    FitAxes(-1.0L, 1.0L, -1.0L, 1.0L, solved);
  }
}

TraceSettings InView(TraceSettings settings, const ViewRange& view) {
  settings.box = BoxAround(view);
  settings.x_spacing = (view.x_max - view.x_min) * kSpacingPerView;
  settings.y_spacing = (view.y_max - view.y_min) * kSpacingPerView;
  return settings;
}

// The trajectories through the added starts, rounded to Real6 values first
// (a start that does not fit gives a trajectory with only its fault).
void AddTrajectories(SystemField& field,
                     const std::vector<model::Point>& starts,
                     long double t_min,
                     const TraceSettings& settings,
                     ProgressReporter& progress,
                     std::vector<Trajectory>& trajectories) {
  const std::size_t count =
      std::min(starts.size(), static_cast<std::size_t>(kMaxAddedCurves));
  std::vector<TimedPoint> rounded;
  std::vector<std::size_t> slots;  // where each rounded start's one goes
  for (std::size_t i = 0; i < count; ++i) {
    TimedPoint start{t_min, starts[i].x, starts[i].y};
    const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
      start.x = real::RoundToReal6(start.x);
      start.y = real::RoundToReal6(start.y);
    });
    Trajectory& trajectory = trajectories.emplace_back();
    if (!fault) {
      slots.push_back(trajectories.size() - 1);
      rounded.push_back(start);
      continue;
    }
    trajectory.start = start;
    trajectory.forward_end = TrajectoryEnd::Fault;
    trajectory.backward_end = TrajectoryEnd::Fault;
    trajectory.fault_at = start;
    trajectory.fault = *fault;
  }
  std::vector<Trajectory> traced =
      TraceBothWays(field, rounded, settings, progress);
  for (std::size_t k = 0; k < traced.size(); ++k) {
    trajectories[slots[k]] = std::move(traced[k]);
  }
}

PlaneFunction AtTime(const formula::CodeField& code, long double t) {
  return
      [&code, t](long double x, long double y) -> std::optional<long double> {
        try {
          const long double v = formula::EvaluateSystemFormula(code, t, x, y);
          if (!std::isfinite(v)) {
            return std::nullopt;
          }
          return v;
        } catch (const real::ArithmeticFault&) {
          return std::nullopt;
        }
      };
}

// Nullclines, equilibria and separatrices, as far as asked for.
void AnalysePlane(SystemField& field,
                  long double t_min,
                  const TraceSettings& settings,
                  const SystemOptions& options,
                  ProgressReporter& progress,
                  SystemSolved& solved) {
  const bool equilibria = options.equilibria || options.separatrices;
  if (!options.nullclines && !equilibria) {
    return;
  }
  const std::vector<LevelSegment> f_segments =
      LevelSegments(AtTime(solved.dx_code, t_min), solved.view);
  const std::vector<LevelSegment> g_segments =
      LevelSegments(AtTime(solved.dy_code, t_min), solved.view);
  if (options.nullclines) {
    solved.f_nullcline = JoinSegments(f_segments);
    solved.g_nullcline = JoinSegments(g_segments);
  }
  if (equilibria) {
    solved.equilibria =
        FindEquilibria(field, t_min, solved.view, f_segments, g_segments);
  }
  if (options.separatrices) {
    solved.separatrices = TraceSeparatrices(field, solved.equilibria, t_min,
                                            solved.view, settings, progress);
  }
}

// The problem's trajectory, both sides of each added one and the four
// branches of one saddle (more saddles share the last of them).
int PartsOf(const SystemOptions& options) {
  const int added = static_cast<int>(std::min(
      options.starts.size(), static_cast<std::size_t>(kMaxAddedCurves)));
  return 1 + 2 * added + (options.separatrices ? 4 : 0);
}

}  // namespace

SystemResult SolveSystem(const model::SystemProblem& problem,
                         const SystemOptions& options) {
  const formula::CompileResult dx = formula::CompileFormula(
      problem.dx, problem.parameters, formula::FormulaVariables::TXY);
  if (!dx.ok()) {
    return SystemCompileError{0, *dx.error};
  }
  const formula::CompileResult dy = formula::CompileFormula(
      problem.dy, problem.parameters, formula::FormulaVariables::TXY);
  if (!dy.ok()) {
    return SystemCompileError{1, *dy.error};
  }
  SystemSolved solved;
  solved.dx_code = dx.code;
  solved.dy_code = dy.code;
  solved.uses_t = UsesT(dx.code) || UsesT(dy.code);
  SystemField field(solved.dx_code, solved.dy_code);
  const long double t_min = real::LoadReal6(problem.t_min);
  TraceSettings settings;
  settings.accuracy = real::LoadReal6(problem.accuracy);
  settings.span = real::LoadReal6(problem.t_max) - t_min;
  ProgressReporter progress(options.progress, PartsOf(options));
  try {
    if (options.view) {
      FitToView(*options.view, solved);
      settings = InView(settings, solved.view);
    }
    const TimedPoint start{t_min, real::LoadReal6(problem.x_start),
                           real::LoadReal6(problem.y_start)};
    solved.trajectories.push_back(
        TraceTrajectory(field, start, Sides::Forward, settings, progress,
                        options.record_steps ? &solved.steps : nullptr));
    if (!options.view) {
      FitToTrajectory(solved.trajectories.front(), solved);
      settings = InView(settings, solved.view);
      if (solved.trajectories.front().forward_end ==
          TrajectoryEnd::StepBudget) {
        // Keeping every step to find the range ran out of room for points;
        // kept at the spacing of that range the trajectory goes on.
        TraceSettings spaced = settings;
        spaced.box.reset();
        solved.steps.clear();
        solved.trajectories.front() =
            TraceTrajectory(field, start, Sides::Forward, spaced, progress,
                            options.record_steps ? &solved.steps : nullptr);
        FitToTrajectory(solved.trajectories.front(), solved);
        settings = InView(settings, solved.view);
      }
    }
    AddTrajectories(field, options.starts, t_min, settings, progress,
                    solved.trajectories);
    AnalysePlane(field, t_min, settings, options, progress, solved);
  } catch (const CancelRequest&) {
    return Cancelled{};
  }
  return solved;
}

std::optional<model::Point> DirectionAt(const formula::CodeField& dx_code,
                                        const formula::CodeField& dy_code,
                                        long double t,
                                        long double x,
                                        long double y) {
  try {
    const long double t6 = real::RoundToReal6(t);
    const long double x6 = real::RoundToReal6(x);
    const long double y6 = real::RoundToReal6(y);
    const long double f = formula::EvaluateSystemFormula(dx_code, t6, x6, y6);
    const long double g = formula::EvaluateSystemFormula(dy_code, t6, x6, y6);
    if (!std::isfinite(f) || !std::isfinite(g)) {
      return std::nullopt;
    }
    return model::Point{f, g};
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace compute
