#include "draw/phase_axes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/axis_scale.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"

namespace draw {
namespace {

// Starts inverted, lo at +infinity and hi at -infinity, so the first finite value sets both ends
// and a range that got none stays recognisable as empty.
struct Range {
  long double lo = std::numeric_limits<long double>::infinity();
  long double hi = -std::numeric_limits<long double>::infinity();
  void Add(long double value) {
    if (std::isfinite(value)) {
      lo = std::min(lo, value);
      hi = std::max(hi, value);
    }
  }
  bool Empty() const { return lo > hi; }
};

}  // namespace

std::optional<PictureAxes> FitAxes(long double x_lo,
                                   long double x_hi,
                                   long double y_lo,
                                   long double y_hi) {
  PictureAxes axes;
  axes.plot = std::make_unique<model::PlotData>();
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    const long double x_min = real::RoundToReal6(x_lo);
    const long double x_max = real::RoundToReal6(x_hi);
    const long double y_min = real::RoundToReal6(y_lo);
    const long double y_max = real::RoundToReal6(y_hi);
    if (!(x_min < x_max) || !(y_min <= y_max)) {
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    model::ScaleAxes(x_min, x_max, y_min, y_max, axes.scale, *axes.plot,
                     model::LabelDigits::AsTheStepNeeds);
  });
  if (fault) {
    return std::nullopt;
  }
  return axes;
}

PictureAxes PhaseAxes(const compute::Solved& solved) {
  PictureAxes axes;
  axes.scale = solved.scale;
  axes.plot = std::make_unique<model::PlotData>();
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    model::LabelFittedAxes(axes.scale, *axes.plot,
                           model::LabelDigits::AsTheStepNeeds);
  });
  if (!fault) {
    return axes;
  }
  return std::move(*FitAxes(-1.0L, 1.0L, -1.0L, 1.0L));
}

std::string_view CoordinateName(const compute::Solved& solved, int axis) {
  if (axis == compute::kTimeAxis) {
    return "t";
  }
  const auto index = static_cast<std::size_t>(axis);
  if (axis >= 0 && index < solved.system.variables.size()) {
    return solved.system.variables[index];
  }
  return axis == 0 ? "x" : "y";
}

std::vector<int> TimeCoordinates(const compute::Solved& solved) {
  const int n = solved.system.Dimension();
  bool whole = n > 0;
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    whole = whole && trajectory.states.size() ==
                         trajectory.points.size() * static_cast<std::size_t>(n);
  }
  std::vector<int> coordinates;
  if (whole) {
    for (int k = 0; k < n; ++k) {
      coordinates.push_back(k);
    }
    return coordinates;
  }
  for (const int axis : {solved.axes.horizontal, solved.axes.vertical}) {
    if (axis != compute::kTimeAxis) {
      coordinates.push_back(axis);
    }
  }
  return coordinates;
}

double CoordinateAt(const compute::Solved& solved,
                    const compute::Trajectory& trajectory,
                    std::size_t k,
                    int axis) {
  const compute::TimedPoint& point = trajectory.points[k];
  if (axis == compute::kTimeAxis) {
    return static_cast<double>(point.t);
  }
  const auto n = static_cast<std::size_t>(solved.system.Dimension());
  const auto index = static_cast<std::size_t>(axis);
  if (axis >= 0 && index < n &&
      trajectory.states.size() == trajectory.points.size() * n) {
    return trajectory.states[k * n + index];
  }
  if (axis == solved.axes.horizontal) {
    return static_cast<double>(point.x);
  }
  if (axis == solved.axes.vertical) {
    return static_cast<double>(point.y);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

PictureAxes TimeAxes(const compute::Solved& solved) {
  Range t;
  Range value;
  const std::vector<int> coordinates = TimeCoordinates(solved);
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
      t.Add(trajectory.points[k].t);
      for (const int axis : coordinates) {
        value.Add(CoordinateAt(solved, trajectory, k, axis));
      }
    }
  }
  if (!t.Empty() && !value.Empty()) {
    // A single instant still gets a t axis: one unit around it.
    const long double t_hi = t.hi > t.lo ? t.hi : t.lo + 1.0L;
    if (std::optional<PictureAxes> axes =
            FitAxes(t.lo, t_hi, value.lo, value.hi)) {
      return std::move(*axes);
    }
  }
  return std::move(*FitAxes(0.0L, 1.0L, 0.0L, 0.0L));
}

}  // namespace draw
