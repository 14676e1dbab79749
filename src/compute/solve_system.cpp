#include "compute/solve_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "compute/equilibria.h"
#include "compute/equilibria_nd.h"
#include "compute/equilibrium_nd.h"
#include "compute/level_curves.h"
#include "compute/progress_reporter.h"
#include "compute/search_box.h"
#include "compute/separatrices.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"
#include "model/axis_scale.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/integrate_ode.h"

namespace compute {

namespace {

// A trajectory keeps a point where it moved an 800th of the view (less
// than a pixel of a 640 × 480 picture), read from the dense output.
constexpr long double kSpacingPerView = 1.0L / 800.0L;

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

// The axes around the problem's trajectory's `range` (a point that stays
// put gets a range around it); a range the axes cannot step falls back to
// one around its middle, then to -1..1.
void FitToRange(const Box& range, SystemSolved& solved) {
  long double x_low = range.x_min;
  long double x_high = range.x_max;
  long double y_low = range.y_min;
  long double y_high = range.y_max;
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
  settings.view = Box{view.x_min, view.x_max, view.y_min, view.y_max};
  settings.x_spacing = (view.x_max - view.x_min) * kSpacingPerView;
  settings.y_spacing = (view.y_max - view.y_min) * kSpacingPerView;
  return settings;
}

// The state at t0 through `point` of the plot's plane: the problem's start
// with the plotted variables replaced (a time axis sets no variable).
std::vector<double> StateThrough(model::Point point,
                                 const PlotAxes& axes,
                                 std::vector<double> state) {
  if (axes.horizontal != kTimeAxis) {
    state[static_cast<std::size_t>(axes.horizontal)] =
        static_cast<double>(point.x);
  }
  if (axes.vertical != kTimeAxis) {
    state[static_cast<std::size_t>(axes.vertical)] =
        static_cast<double>(point.y);
  }
  return state;
}

// The trajectories through the added starts, both ways each.
void AddTrajectories(const CompiledSystem& system,
                     const SystemOptions& options,
                     const StartState& problem_start,
                     const TraceSettings& settings,
                     ProgressReporter& progress,
                     std::vector<Trajectory>& trajectories) {
  std::vector<StartState> starts;
  for (const model::Point& point : options.starts) {
    starts.push_back({problem_start.t,
                      StateThrough(point, options.axes, problem_start.state)});
  }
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

// Component `which` of the field in the plane of the first two variables
// at time t, the others at the problem's start.
PlaneFunction AtTime(const SystemSolved& solved, int which, long double t) {
  return [&solved, which, t](long double x,
                             long double y) -> std::optional<long double> {
    const std::optional<model::Point> d =
        DirectionAt(solved.system, solved.start, t, x, y);
    if (!d) {
      return std::nullopt;
    }
    return which == 0 ? d->x : d->y;
  };
}

// f and its exact Jacobian at t0, for the equilibrium search.
FieldWithJacobian AtTimeWithJacobian(SystemField& field, double t0) {
  return [&field, t0](std::span<const double> x, std::span<double> value,
                      std::span<double> jacobian) {
    field.Evaluate(t0, x, value);
    std::array<double, model::kMaxOdeEquations> dfdt{};
    field.Jacobian(t0, x, jacobian, std::span<double>(dfdt.data(), x.size()));
  };
}

// The equilibria of every variable in the box the trajectories span,
// widened by a tenth.
void FindEquilibriaOfAll(SystemField& field, double t0, SystemSolved& solved) {
  const int n = field.Dimension();
  std::vector<double> states;
  for (const Trajectory& trajectory : solved.trajectories) {
    states.insert(states.end(), trajectory.states.begin(),
                  trajectory.states.end());
  }
  if (states.empty()) {
    return;
  }
  solved.equilibria_nd = FindEquilibriaNd(AtTimeWithJacobian(field, t0),
                                          SearchBoxAround(states, n));
}

// The equilibria of the plane as equilibria of both variables.
void ClassifyPlaneEquilibria(SystemField& field,
                             double t0,
                             SystemSolved& solved) {
  for (const Equilibrium& e : solved.equilibria) {
    const std::vector<double> at = {static_cast<double>(e.at.x),
                                    static_cast<double>(e.at.y)};
    std::array<double, 4> jacobian{};
    std::array<double, 2> value{};
    try {
      AtTimeWithJacobian(field, t0)(at, value, jacobian);
    } catch (const real::ArithmeticFault&) {
      jacobian.fill(std::numeric_limits<double>::quiet_NaN());
    }
    solved.equilibria_nd.push_back(ClassifyEquilibriumNd(at, jacobian));
  }
}

// Nullclines, equilibria and separatrices, as far as asked for (in the
// plane of a system of two; equilibria of any system).
void AnalysePlane(SystemField& field,
                  long double t0,
                  const TraceSettings& settings,
                  const SystemOptions& options,
                  ProgressReporter& progress,
                  SystemSolved& solved) {
  const bool equilibria = options.equilibria || options.separatrices;
  if (!solved.PlaneOfTwo()) {
    if (options.equilibria) {
      FindEquilibriaOfAll(field, static_cast<double>(t0), solved);
    }
    return;
  }
  if (!options.nullclines && !equilibria) {
    return;
  }
  const std::vector<LevelSegment> f_segments =
      LevelSegments(AtTime(solved, 0, t0), solved.view);
  const std::vector<LevelSegment> g_segments =
      LevelSegments(AtTime(solved, 1, t0), solved.view);
  if (options.nullclines) {
    solved.f_nullcline = JoinSegments(f_segments);
    solved.g_nullcline = JoinSegments(g_segments);
  }
  if (equilibria) {
    solved.equilibria =
        FindEquilibria(field, t0, solved.view, f_segments, g_segments);
    ClassifyPlaneEquilibria(field, static_cast<double>(t0), solved);
  }
  if (options.separatrices) {
    solved.separatrices = TraceSeparatrices(field, solved.equilibria, t0,
                                            solved.view, settings, progress);
  }
}

// The problem's trajectory, both sides of each added one and the four
// branches of one saddle (more saddles share the last of them).
int PartsOf(const SystemOptions& options) {
  const int added = static_cast<int>(
      std::min(options.starts.size() + options.full_starts.size(),
               static_cast<std::size_t>(kMaxAddedCurves)));
  return 1 + 2 * added + (options.separatrices ? 4 : 0);
}

// The problem's trajectory every `dt` after t0 up to t1, read from the
// dense output of one run.
class Sampler final : public solver::OdeObserver {
 public:
  Sampler(double t0, double dt, std::vector<SampledState>& out)
      : t0_(t0), dt_(dt), out_(out) {}

  bool OnStep(const solver::OdeStep& step) override {
    for (;;) {
      const double t = t0_ + dt_ * static_cast<double>(next_);
      if (t > step.t_new) {
        return true;
      }
      SampledState& sample = out_.emplace_back();
      sample.t = t;
      sample.state.resize(step.y_new.size());
      step.Interpolate(t, sample.state);
      ++next_;
    }
  }

 private:
  double t0_;
  double dt_;
  std::vector<SampledState>& out_;
  long next_ = 1;  // the start is the first sample
};

void Sample(SystemField& field,
            const model::OdeProblem& problem,
            double dt,
            SystemSolved& solved) {
  solved.samples.push_back({problem.t0, problem.start});
  Sampler sampler(problem.t0, dt, solved.samples);
  solver::OdeSettings ode;
  ode.method = problem.method;
  ode.tolerances = {problem.rtol, problem.atol};
  ode.max_steps = kMaxTrajectorySteps;
  std::vector<double> y = problem.start;
  solver::OdeIntegrator integrator(problem.method, field.Dimension());
  integrator.Run(field, problem.t0, problem.t1, y, ode, sampler);
}

// The axes' ranges of the problem's trajectory: the first pass keeps every
// step, then the trajectory is traced again at the spacing of the fitted
// view.
void TraceProblemTrajectory(SystemField& field,
                            const StartState& start,
                            const SystemOptions& options,
                            TraceSettings& settings,
                            ProgressReporter& progress,
                            SystemSolved& solved) {
  std::vector<SystemStepRecord>* steps =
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

SystemResult SolveSystem(const model::OdeProblem& problem,
                         const SystemOptions& options) {
  SystemSolved solved;
  if (auto error = CompileSystem(problem, solved.system)) {
    return *error;
  }
  solved.uses_t = solved.system.uses_t;
  solved.start = problem.start;
  solved.axes = options.axes;
  SystemField field(solved.system);
  field.SetRest(problem.start);
  TraceSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  settings.span = static_cast<long double>(problem.t1) - problem.t0;
  settings.axes = options.axes;
  ProgressReporter progress(options.progress, PartsOf(options));
  const StartState start{problem.t0, problem.start};
  try {
    if (options.view) {
      FitToView(*options.view, solved);
      settings = InView(settings, solved.view);
    }
    TraceProblemTrajectory(field, start, options, settings, progress, solved);
    if (options.sample) {
      Sample(field, problem, *options.sample, solved);
    }
    AddTrajectories(solved.system, options, start, settings, progress,
                    solved.trajectories);
    AnalysePlane(field, problem.t0, settings, options, progress, solved);
  } catch (const CancelRequest&) {
    return Cancelled{};
  }
  return solved;
}

SystemResult SolveSystem(const model::SystemProblem& problem,
                         const SystemOptions& options) {
  return SolveSystem(model::OdeProblemOf(problem), options);
}

}  // namespace compute
