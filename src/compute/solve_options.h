#pragma once

// What a computation is asked for, for every problem: the added starts, a
// view, the steps, the events and the progress, and the parts only one
// kind of problem has (the single equation's curve values; a system's
// axes, sampling, nullclines, equilibria, separatrices, Lyapunov exponents
// and cycles), which the other kind leaves unread.

#include <optional>
#include <vector>

#include "compute/events.h"
#include "model/progress.h"
#include "model/value_point.h"

namespace compute {

/// The visible ranges of a picture other than the fitted one. The axes are
/// fitted to these ranges with the usual 1-2-5 rule.
struct ViewRange {
  long double x_min = 0.0L;
  long double x_max = 0.0L;
  long double y_min = 0.0L;
  long double y_max = 0.0L;
  friend bool operator==(const ViewRange&, const ViewRange&) = default;
};

/// Where a long computation is; handed to the progress callback.
using model::Progress;
using model::ProgressCallback;

/// At most this many added solutions in one computation.
inline constexpr int kMaxAddedCurves = 16;

/// The coordinate of a picture axis: a variable's index, or kTimeAxis.
inline constexpr int kTimeAxis = -1;

/// No coordinate: the depth axis of a picture in the plane.
inline constexpr int kNoAxis = -2;

/// At most this many rows of a sampled trajectory (SolveOptions::sample):
/// t0 + k * dt for k = 0, 1, ... up to t1, the state of each held in memory.
inline constexpr long kMaxSamples = 1000000;

/// Which coordinates the picture's horizontal and vertical axes show, and,
/// in the 3-D view, its depth axis. The trajectories are traced in the
/// plane of the first two; the 3-D view projects their whole states.
struct PlotAxes {
  int horizontal = 0;
  int vertical = 1;
  int depth = kNoAxis;
  bool ThreeD() const { return depth != kNoAxis; }
  /// Whether every axis is t or a variable of a problem of `dimension`
  /// variables (the depth may be none).
  bool Fit(int dimension) const {
    const auto fits = [dimension](int axis) {
      return axis == kTimeAxis || (axis >= 0 && axis < dimension);
    };
    return fits(horizontal) && fits(vertical) &&
           (depth == kNoAxis || fits(depth));
  }
  friend bool operator==(const PlotAxes&, const PlotAxes&) = default;
};

/// The first picture's axes of a problem of `dimension` variables: the
/// first two variables, or t across and the one variable up.
inline PlotAxes FirstAxes(int dimension) {
  return dimension >= 2 ? PlotAxes{0, 1} : PlotAxes{kTimeAxis, 0};
}

struct SolveOptions {
  /// Added solutions through these points of the picture's plane, at most
  /// kMaxAddedCurves (together with full_starts). The single equation
  /// integrates each from its point forward to the right end of the view's
  /// x range and backward to its left end, with the problem's accuracy; a
  /// system starts each there at t = t0, the other variables at the
  /// problem's start, and runs it forward and backward for the length of
  /// the t range.
  std::vector<model::Point> starts;
  /// A view other than the fitted one (zoom, pan, --view): x and y ranges.
  /// Without it the single equation's axes are fitted to the problem's x
  /// range and its solution's y range, and curve 0 is exactly the first
  /// picture's curve; a system's to the problem's trajectory.
  std::optional<ViewRange> view;
  /// Keep one record per accepted step: of the single equation's range
  /// pass, of a system's problem trajectory.
  bool record_steps = false;
  /// Events (and a system's sections) located on the problem's solution
  /// (for the single equation over x_min..x_max, x being their t, sides in
  /// the names x and y and the parameters, see EventNamesOf), on every
  /// trajectory of a system; at most model::kMaxEvents, sides that do not
  /// compile are left out.
  std::vector<EventRequest> events;
  ProgressCallback progress;

  // The single equation's part.
  /// Keep curve 0's points as values (the x, y of exactly the points whose
  /// pixels PlotData stores, in the same order).
  bool record_curve_values = false;

  // A system's part.
  /// Trajectories through these whole states at t0, after `starts`.
  std::vector<std::vector<double>> full_starts;
  /// The picture's axes (variables, or t).
  PlotAxes axes;
  /// Write the problem's trajectory every `sample` in t (> 0) from the
  /// dense output; (t1 - t0) / sample + 1 at most kMaxSamples.
  std::optional<double> sample;
  bool nullclines = false;
  bool equilibria = false;
  /// The separatrices of every saddle (finds the equilibria too).
  bool separatrices = false;
  /// The Lyapunov exponents of the problem's trajectory.
  bool lyapunov = false;
  /// Search a cycle from the problem's start, then from the end of its
  /// trajectory (systems that do not depend on t only).
  bool cycles = false;
};

}  // namespace compute
