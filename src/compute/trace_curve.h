#pragma once

// A solution through any point of the view, integrated in both directions.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "compute/progress_reporter.h"
#include "compute/solve.h"
#include "model/plot_data.h"
#include "real/recovery_point.h"
#include "solver/integrator.h"

namespace compute {

/// At most this many points are kept on each side of a curve's start.
inline constexpr std::size_t kMaxPointsPerSide = model::kMaxRunPoints;

namespace detail {

// The pixel of a value under `scale`, in extended precision and clamped, so
// that points far outside the picture never fault: they only decide whether
// a point is kept.
struct ApproxPixel {
  long double col = 0.0L;
  long double row = 0.0L;
  friend bool operator==(const ApproxPixel&, const ApproxPixel&) = default;
};

inline ApproxPixel PixelOf(const model::AxisScale& scale, Point p) {
  auto clamped = [](long double v) {
    if (!(v == v)) {
      return 0.0L;
    }
    return std::round(std::clamp(v, -1e7L, 1e7L));
  };
  const long double col = (p.x - real::LoadReal6(scale.x_axis_min)) *
                          real::LoadReal6(scale.x_scale);
  const long double row = (p.y - real::LoadReal6(scale.y_axis_min)) *
                          real::LoadReal6(scale.y_scale);
  return {clamped(col), clamped(row)};
}

// Steps from (state.x, state.y) up to the view's left edge `left` with a
// step control fitted to that distance, the last step shortened to end on
// the edge. A start far left of a narrow view (the problem's curve in a
// zoomed view) would otherwise crawl there with the view's tiny steps.
template <typename F>
void ApproachView(F&& f,
                  long double left,
                  long double view_width,
                  long double accuracy,
                  solver::SolverState& state,
                  ProgressReporter& progress) {
  const solver::IntegrationInput approach{state.x, left, state.y, accuracy};
  long double h = solver::detail::StartStep(approach);
  while (left - state.x > view_width / 1000000.0L) {
    h = std::min(h, real::RoundToReal6(left - state.x));
    solver::NextPoint(f, approach, state, h);
    progress.Step(state.x);
  }
}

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
                                 ToValue&& to_value,
                                 std::vector<Point>& out,
                                 ProgressReporter& progress) {
  const solver::IntegrationInput input{left, right, start.y, accuracy};
  solver::SolverState state;
  state.x = start.x;
  state.y = start.y;
  long double h = solver::detail::StartStep(input);
  ApproxPixel last = PixelOf(scale, to_value(state.x, state.y));
  std::size_t kept = 0;
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    if (state.x < left) {
      ApproachView(f, left, right - left, accuracy, state, progress);
      const Point edge = to_value(state.x, state.y);
      out.push_back(edge);
      last = PixelOf(scale, edge);
      ++kept;
    }
    while (state.x < right && kept < kMaxPointsPerSide) {
      solver::NextPoint(f, input, state, h);
      const Point value = to_value(state.x, state.y);
      progress.Step(value.x);
      const ApproxPixel pixel = PixelOf(scale, value);
      if (!(pixel == last)) {
        out.push_back(value);
        last = pixel;
        ++kept;
      }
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
Curve TraceCurve(F&& f,
                 Point start,
                 long double accuracy,
                 const model::AxisScale& scale,
                 ProgressReporter& progress) {
  const long double left = real::LoadReal6(scale.x_axis_min);
  const long double right = real::LoadReal6(scale.x_axis_max);
  Curve curve;
  curve.start = start;
  progress.BeginPart(Progress::Pass::AddedCurves, start.x, left);

  auto mirrored = [&f](double t, double z) -> long double { return -f(-t, z); };
  std::vector<Point> backward;
  curve.fault = detail::TraceSide(
      mirrored, Point{-start.x, start.y}, -right, -left, accuracy, scale,
      [](long double t, long double z) {
        return Point{-t, z};
      },
      backward, progress);
  std::reverse(backward.begin(), backward.end());
  curve.points = std::move(backward);
  curve.points.push_back(start);

  progress.BeginPart(Progress::Pass::AddedCurves, start.x, right);
  std::optional<FaultAt> forward_fault = detail::TraceSide(
      f, start, left, right, accuracy, scale,
      [](long double x, long double y) {
        return Point{x, y};
      },
      curve.points, progress);
  if (!curve.fault) {
    curve.fault = forward_fault;
  }
  return curve;
}

}  // namespace compute
