#include "compute/system_cycles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/lyapunov.h"
#include "compute/system_parts.h"

namespace compute {

namespace {

// Two cycles are the same when their periods agree to this relative
// amount and a point of one lies this close (relative to its extent) to
// the other's curve.
constexpr double kSameCycle = 1e-5;

// Whether `b` repeats `a`: the same period, and b's state on a's curve.
bool SameCycle(const ShownCycle& a, const ShownCycle& b) {
  if (std::fabs(a.cycle.period - b.cycle.period) >
      kSameCycle * a.cycle.period) {
    return false;
  }
  const std::size_t n = a.cycle.state.size();
  double extent = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    extent = std::max(extent, a.cycle.maximum[i] - a.cycle.minimum[i]);
  }
  // The curve keeps points a fraction of the view apart: a tenth of the
  // extent is far nearer than another cycle of the same period could be.
  const std::vector<double>& states = a.curve.states;
  for (std::size_t p = 0; p + n <= states.size(); p += n) {
    double distance = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      distance =
          std::max(distance, std::fabs(states[p + i] - b.cycle.state[i]));
    }
    if (distance <= 0.1 * extent) {
      return true;
    }
  }
  return false;
}

// Counts the steps of a run for the progress (and its cancel).
class Counting final : public solver::OdeObserver {
 public:
  explicit Counting(ProgressReporter& progress) : progress_(progress) {}
  bool OnStep(const solver::OdeStep& step) override {
    progress_.Step(step.t_new);
    return true;
  }

 private:
  ProgressReporter& progress_;
};

// Where the trajectory from (t0, state) is after the problem's time span,
// forward or backward; nothing when it ends early.
std::optional<std::vector<double>> EndOf(SystemField& field,
                                         const model::OdeProblem& problem,
                                         std::span<const double> state,
                                         const TraceSettings& settings,
                                         double direction,
                                         ProgressReporter& progress) {
  std::vector<double> y(state.begin(), state.end());
  Counting counting(progress);
  const double t1 = problem.t0 + direction * (problem.t1 - problem.t0);
  progress.BeginPart(Progress::Pass::AddedCurves, problem.t0, t1);
  if (RunEngine(field, problem.t0, t1, settings, counting, y).end !=
      solver::OdeEnd::Reached) {
    return std::nullopt;
  }
  return y;
}

}  // namespace

CycleSettings CycleSettingsOf(const model::OdeProblem& problem) {
  CycleSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  return settings;
}

void ComputeLyapunov(SystemField& field,
                     const model::OdeProblem& problem,
                     ProgressReporter& progress,
                     Solved& solved) {
  LyapunovSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  solved.lyapunov = LyapunovExponents(field, problem.t0, problem.t1,
                                      problem.start, settings, progress)
                        .value_or(std::vector<double>{});
}

std::optional<ShownCycle> CycleThrough(SystemField& field,
                                       const model::OdeProblem& problem,
                                       std::span<const double> state,
                                       const TraceSettings& settings,
                                       std::optional<double> sample,
                                       ProgressReporter& progress) {
  if (field.system().uses_t) {
    return std::nullopt;
  }
  std::optional<Cycle> cycle = FindCycle(field, state, problem.t1 - problem.t0,
                                         CycleSettingsOf(problem));
  if (!cycle) {
    return std::nullopt;
  }
  TraceSettings one_period = settings;
  one_period.span = cycle->period;
  one_period.box.reset();
  const StartState start{problem.t0, cycle->state};
  ShownCycle shown;
  shown.curve =
      TraceTrajectory(field, start, Sides::Forward, one_period, progress);
  if (sample) {
    shown.samples = SampleTrajectory(field, start, problem.t0 + cycle->period,
                                     one_period, *sample);
  }
  shown.cycle = std::move(*cycle);
  return shown;
}

void SearchCycles(SystemField& field,
                  const model::OdeProblem& problem,
                  const TraceSettings& settings,
                  std::optional<double> sample,
                  ProgressReporter& progress,
                  Solved& solved) {
  solved.cycles.emplace();
  std::optional<ShownCycle> found =
      CycleThrough(field, problem, problem.start, settings, sample, progress);
  const std::vector<double>& states = solved.trajectories.front().states;
  const std::size_t n = problem.start.size();
  if (!found && states.size() >= n) {
    const std::vector<double> end(states.end() - static_cast<long>(n),
                                  states.end());
    found = CycleThrough(field, problem, end, settings, sample, progress);
  }
  if (found) {
    solved.cycles->push_back(std::move(*found));
  }
}

bool AddLyapunov(const model::OdeProblem& problem,
                 const ProgressCallback& progress,
                 Solved& solved) {
  SystemField field(solved.system);
  field.SetRest(solved.start);
  ProgressReporter reporter(progress, 1);
  Solved exponents;
  try {
    ComputeLyapunov(field, problem, reporter, exponents);
  } catch (const CancelRequest&) {
    return false;
  }
  solved.lyapunov = std::move(exponents.lyapunov);
  return true;
}

CycleSearch AddCycleThrough(const model::OdeProblem& problem,
                            std::span<const double> state,
                            const ProgressCallback& progress,
                            Solved& solved) {
  SystemField field(solved.system);
  field.SetRest(solved.start);
  const TraceSettings settings =
      InView(TraceSettingsOf(problem, solved.axes), solved.view);
  // The cycle through the state, else the one its trajectory is drawn to
  // forward in time (an attracting one), else backward (a repelling one).
  ProgressReporter reporter(progress, 3);
  std::optional<ShownCycle> found;
  try {
    found =
        CycleThrough(field, problem, state, settings, std::nullopt, reporter);
    for (const double direction : {1.0, -1.0}) {
      if (found || field.system().uses_t) {
        break;
      }
      if (const auto end =
              EndOf(field, problem, state, settings, direction, reporter)) {
        found = CycleThrough(field, problem, *end, settings, std::nullopt,
                             reporter);
      }
    }
  } catch (const CancelRequest&) {
    return CycleSearch::Cancelled;
  }
  if (!found) {
    return CycleSearch::None;
  }
  if (!solved.cycles) {
    solved.cycles.emplace();
  }
  std::vector<ShownCycle>& cycles = *solved.cycles;
  std::erase_if(cycles, [&found](const ShownCycle& known) {
    return SameCycle(known, *found);
  });
  cycles.push_back(std::move(*found));
  return CycleSearch::Found;
}

}  // namespace compute
