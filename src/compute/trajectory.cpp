#include "compute/trajectory.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/integration_loop.h"

namespace compute {

namespace {

// Walks one side up to `t_end` in the integration's own time; `sign` maps
// that time back to the system's (−1 for the mirrored side).
struct SideWalker : solver::StepWalker {
  long double t_end;
  long double sign;
  const TraceSettings& settings;
  std::vector<TimedPoint>& out;
  ProgressReporter& progress;
  std::vector<SystemStepRecord>* steps;
  TimedPoint last_kept;
  int taken_steps = 0;
  std::size_t kept = 0;
  TrajectoryEnd end = TrajectoryEnd::Reached;

  // The last step ends on t_end (the step control takes it from there).
  void BeforeStep(const solver::PairState& state, long double& h) {
    h = std::min(h, real::RoundToReal6(t_end - state.t));
  }

  void Keep(const TimedPoint& point) {
    out.push_back(point);
    last_kept = point;
    ++kept;
  }

  bool Stop(TrajectoryEnd why, const TimedPoint& point) {
    end = why;
    if (!(point == last_kept)) {
      Keep(point);
    }
    return false;
  }

  bool AfterStep(const solver::PairState& state, long double taken) {
    const TimedPoint point{sign * state.t, state.x, state.y};
    progress.Step(state.t);
    if (steps != nullptr) {
      steps->push_back({point.t, point.x, point.y, taken});
    }
    ++taken_steps;
    if (settings.box && !settings.box->Contains(state.x, state.y)) {
      return Stop(TrajectoryEnd::LeftBox, point);
    }
    if (state.t >= t_end) {
      return Stop(TrajectoryEnd::Reached, point);
    }
    if (taken_steps >= kMaxTrajectorySteps || kept >= kMaxTrajectoryPoints) {
      return Stop(TrajectoryEnd::StepBudget, point);
    }
    if (std::fabs(point.x - last_kept.x) >= settings.x_spacing ||
        std::fabs(point.y - last_kept.y) >= settings.y_spacing) {
      Keep(point);
    }
    return true;
  }
};

struct SideResult {
  TrajectoryEnd end = TrajectoryEnd::Reached;
  std::optional<real::Fault> fault;
  TimedPoint at;
};

// One side from `start`, integrating f (the system or its mirror) in its
// own time from start.t * sign. Appends the points after the start.
template <typename F>
SideResult TraceSide(F&& f,
                     TimedPoint start,
                     long double sign,
                     const TraceSettings& settings,
                     std::vector<TimedPoint>& out,
                     ProgressReporter& progress,
                     std::vector<SystemStepRecord>* steps) {
  solver::PairState state{sign * start.t, start.x, start.y};
  const long double t_end = real::RoundToReal6(state.t + settings.span);
  const solver::IntegrationInput control{state.t, t_end, start.y,
                                         settings.accuracy};
  long double h = solver::StartStep(control);
  progress.BeginPart(Progress::Pass::AddedCurves, state.t, t_end);
  SideWalker walker{{}, t_end, sign, settings, out, progress, steps, start};
  SideResult result;
  result.fault = real::RunWithRecoveryPoint(
      [&] { solver::Integrate(f, control, state, h, walker); });
  result.end = result.fault ? TrajectoryEnd::Fault : walker.end;
  result.at = {sign * state.t, state.x, state.y};
  return result;
}

void NoteFault(const SideResult& side, Trajectory& trajectory) {
  if (side.fault && !trajectory.fault_at) {
    trajectory.fault_at = side.at;
    trajectory.fault = *side.fault;
  }
}

}  // namespace

Box BoxAround(const ViewRange& view) {
  const long double width = view.x_max - view.x_min;
  const long double height = view.y_max - view.y_min;
  return {view.x_min - 2.0L * width, view.x_max + 2.0L * width,
          view.y_min - 2.0L * height, view.y_max + 2.0L * height};
}

Trajectory TraceTrajectory(SystemField& field,
                           TimedPoint start,
                           Sides sides,
                           const TraceSettings& settings,
                           ProgressReporter& progress,
                           std::vector<SystemStepRecord>* steps) {
  Trajectory trajectory;
  trajectory.start = start;
  // Room for both sides and the start, so that no step allocates (a side
  // keeps at most kMaxTrajectoryPoints + 1 points).
  trajectory.points.reserve(2 * kMaxTrajectoryPoints + 3);
  if (sides != Sides::Forward) {
    auto mirrored = [&field](long double t, long double x, long double y) {
      const solver::PairSlope slope = field(-t, x, y);
      return solver::PairSlope{-slope.dx, -slope.dy};
    };
    const SideResult side = TraceSide(mirrored, start, -1.0L, settings,
                                      trajectory.points, progress, nullptr);
    trajectory.backward_end = side.end;
    NoteFault(side, trajectory);
    std::reverse(trajectory.points.begin(), trajectory.points.end());
  }
  trajectory.points.push_back(start);
  if (sides != Sides::Backward) {
    const SideResult side = TraceSide(field, start, 1.0L, settings,
                                      trajectory.points, progress, steps);
    trajectory.forward_end = side.end;
    NoteFault(side, trajectory);
  }
  trajectory.points.shrink_to_fit();
  return trajectory;
}

std::vector<Trajectory> TraceBothWays(SystemField& field,
                                      const std::vector<TimedPoint>& starts,
                                      const TraceSettings& settings,
                                      ProgressReporter& progress) {
  std::vector<Trajectory> traced(starts.size());
  if (starts.size() < 2 || std::thread::hardware_concurrency() < 2) {
    for (std::size_t i = 0; i < starts.size(); ++i) {
      traced[i] =
          TraceTrajectory(field, starts[i], Sides::Both, settings, progress);
    }
    return traced;
  }
  // The helper traces the odd starts; it stops when this thread stops.
  std::atomic<bool> stop{false};
  std::exception_ptr helper_failure;
  const ProgressCallback go_on = [&stop](const Progress&) {
    return !stop.load(std::memory_order_relaxed);
  };
  {
    std::jthread helper([&] {
      SystemField own(field.dx(), field.dy());
      ProgressReporter quiet(go_on, 1);
      try {
        for (std::size_t i = 1; i < starts.size(); i += 2) {
          traced[i] =
              TraceTrajectory(own, starts[i], Sides::Both, settings, quiet);
        }
      } catch (const CancelRequest&) {
        // This thread stopped first and says why.
      } catch (...) {
        helper_failure = std::current_exception();
      }
    });
    try {
      for (std::size_t i = 0; i < starts.size(); i += 2) {
        traced[i] =
            TraceTrajectory(field, starts[i], Sides::Both, settings, progress);
        if (i + 1 < starts.size()) {
          progress.SkipParts(2);  // both sides of the helper's one beside it
        }
      }
    } catch (...) {
      stop = true;
      throw;  // after the helper has ended (jthread joins)
    }
  }
  if (helper_failure) {
    std::rethrow_exception(helper_failure);
  }
  return traced;
}

}  // namespace compute
