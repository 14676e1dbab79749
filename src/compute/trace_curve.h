#pragma once

// A solution through any point of the view, integrated in both directions.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve.h"
#include "compute/trace_sides.h"
#include "model/plot_data.h"
#include "model/screen_map.h"
#include "real/recovery_point.h"
#include "solver/integration_loop.h"
#include "solver/integrator.h"

namespace compute {

/// At most this many points are kept on each side of a curve's start.
inline constexpr std::size_t kMaxPointsPerSide = model::kMaxRunPoints;

namespace detail {

// The pixel of a value on the screen map, in extended precision and
// clamped, so that points far outside the picture never fault: they only
// decide whether a point is kept.
struct ApproxPixel {
  long double col = 0.0L;
  long double row = 0.0L;
  friend bool operator==(const ApproxPixel&, const ApproxPixel&) = default;
};

inline ApproxPixel PixelOf(const model::ScreenMap& map, Point p) {
  return {map.ClampedColumnOffset(p.x), map.ClampedRowOffset(p.y)};
}

// Walks from the working point up to the view's left edge `left`, each
// step shortened to end on the edge at the latest, until within a millionth
// of the view's width of it. Reports progress in the picture's values.
template <typename ToValue>
struct ApproachWalker : solver::StepWalker {
  long double left;
  long double close_enough;
  const ToValue& to_value;
  ProgressReporter& progress;

  void BeforeStep(const solver::SolverState& state, long double& h) {
    h = std::min(h, real::RoundToReal6(left - state.x));
  }
  bool AfterStep(const solver::SolverState& state, long double /*taken*/) {
    progress.Step(to_value(state.x, state.y).x);
    return left - state.x > close_enough;
  }
};

// Steps from (state.x, state.y) up to the view's left edge `left` with a
// step control fitted to that distance, the last step shortened to end on
// the edge. A start far left of a narrow view (the problem's curve in a
// zoomed view) would otherwise crawl there with the view's tiny steps.
template <typename F, typename ToValue>
void ApproachView(F&& f,
                  long double left,
                  long double view_width,
                  long double accuracy,
                  const ToValue& to_value,
                  solver::SolverState& state,
                  ProgressReporter& progress) {
  const long double close_enough = view_width / 1000000.0L;
  if (!(left - state.x > close_enough)) {
    return;
  }
  const solver::IntegrationInput approach{state.x, left, state.y, accuracy};
  long double h = solver::StartStep(approach);
  solver::Integrate(
      f, approach, state, h,
      ApproachWalker<ToValue>{{}, left, close_enough, to_value, progress});
}

// Keeps a point of the single equation's curve: t = x, the state y (a
// Real6 value, so a double exactly).
inline void KeepPoint(Point value, Trajectory& curve) {
  curve.points.push_back({value.x, value.x, value.y});
  curve.states.push_back(static_cast<double>(value.y));
}

// Walks one side of a curve across the view up to its right edge `right`,
// keeping a point where its pixel differs from the last kept one, at most
// kMaxPointsPerSide. `out` has room for them reserved.
template <typename ToValue>
struct SideWalker : solver::StepWalker {
  model::ScreenMap map;
  long double right;
  const ToValue& to_value;
  Trajectory& out;
  ProgressReporter& progress;
  ApproxPixel last;
  std::size_t kept = 0;

  void Keep(Point value) {
    KeepPoint(value, out);
    last = PixelOf(map, value);
    ++kept;
  }
  bool GoesOn(const solver::SolverState& state) const {
    return state.x < right && kept < kMaxPointsPerSide;
  }
  bool AfterStep(const solver::SolverState& state, long double /*taken*/) {
    const Point value = to_value(state.x, state.y);
    progress.Step(value.x);
    if (!(PixelOf(map, value) == last)) {
      Keep(value);
    }
    return GoesOn(state);
  }
};

// Integrates from `start` towards `right` with the step control of the
// view [left, right], keeping a point where its pixel differs from the last
// kept one. `to_value` maps the pass's (x, y) back to the picture's values.
// Returns the fault that ended the side, if any.
template <typename F, typename ToValue>
std::optional<FaultAt> TraceSide(F&& f,
                                 Point start,
                                 long double left,
                                 long double right,
                                 long double accuracy,
                                 const model::AxisScale& scale,
                                 const ToValue& to_value,
                                 Trajectory& out,
                                 ProgressReporter& progress) {
  const solver::IntegrationInput control{left, right, start.y, accuracy};
  solver::SolverState state;
  state.x = start.x;
  state.y = start.y;
  long double h = solver::StartStep(control);
  const model::ScreenMap map(scale);
  SideWalker<ToValue> walker{{},
                             map,
                             right,
                             to_value,
                             out,
                             progress,
                             PixelOf(map, to_value(state.x, state.y))};
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    if (state.x < left) {
      ApproachView(f, left, right - left, accuracy, to_value, state, progress);
      // A start already within reach of the edge takes no step: it is kept
      // once, as the start.
      if (state.x != start.x) {
        walker.Keep(to_value(state.x, state.y));
      }
    }
    if (walker.GoesOn(state)) {
      solver::Integrate(f, control, state, h, walker);
    }
  });
  if (!fault) {
    return std::nullopt;
  }
  const Point at = to_value(state.x, state.y);
  return FaultAt{*fault, at.x, at.y};
}

}  // namespace detail

/// The solution of y' = f(x, y) through `start`, integrated forward to
/// scale.x_axis_max and backward to scale.x_axis_min. Backward runs the
/// same England pair with negative steps, the step control working on |h|:
/// it integrates the mirrored equation z' = −f(−t, z) forward in t = −x,
/// which gives bit for bit the values of the negative steps because
/// negation is exact and rounding symmetric. A fault ends only the side it
/// happened on (the first fault is kept). Points come in rising x.
template <typename F>
Trajectory TraceCurve(F&& f,
                      Point start,
                      long double accuracy,
                      const model::AxisScale& scale,
                      ProgressReporter& progress) {
  const long double left = real::LoadReal6(scale.x_axis_min);
  const long double right = real::LoadReal6(scale.x_axis_max);
  Trajectory curve;
  curve.start = {start.x, start.x, start.y};
  curve.start_state = {static_cast<double>(start.y)};
  // Both sides and the start, so that no step stores into new memory.
  curve.points.reserve(2 * kMaxPointsPerSide + 1);
  curve.states.reserve(2 * kMaxPointsPerSide + 1);

  auto mirrored = [&f](double t, double z) -> long double { return -f(-t, z); };
  const auto from_mirror = [](long double t, long double z) {
    return Point{-t, z};
  };
  const auto as_is = [](long double x, long double y) { return Point{x, y}; };
  const auto side_end = [](const std::optional<FaultAt>& fault) {
    if (!fault) {
      return SideEnd{};
    }
    return SideEnd{TrajectoryEnd::Fault,
                   fault->kind,
                   TimedPoint{fault->x, fault->x, fault->y},
                   {}};
  };
  TraceSides(
      Sides::Both,
      [&](double direction, Trajectory& out) {
        if (direction < 0.0) {
          progress.BeginPart(Progress::Pass::AddedCurves, start.x, left);
          return side_end(detail::TraceSide(mirrored, Point{-start.x, start.y},
                                            -right, -left, accuracy, scale,
                                            from_mirror, out, progress));
        }
        progress.BeginPart(Progress::Pass::AddedCurves, start.x, right);
        return side_end(detail::TraceSide(f, start, left, right, accuracy,
                                          scale, as_is, out, progress));
      },
      curve);
  curve.points.shrink_to_fit();
  curve.states.shrink_to_fit();
  return curve;
}

}  // namespace compute
