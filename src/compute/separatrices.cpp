#include "compute/separatrices.h"

#include <algorithm>
#include <cmath>

namespace compute {

namespace {

// How far from its saddle a branch starts, in the view's larger size.
constexpr long double kOffset = 1e-6L;
// The time to come away from a saddle whose eigenvalue nearly vanishes is
// at most this many times the problem's.
constexpr long double kMaxTimeToLeaveSpans = 100.0L;

// One branch from beside the saddle at `at` along `direction` (a unit
// vector) times `offset`.
Separatrix Branch(SystemField& field,
                  int index,
                  model::Point at,
                  model::Point direction,
                  long double offset,
                  bool stable,
                  long double t,
                  const TraceSettings& settings,
                  ProgressReporter& progress) {
  Separatrix branch;
  branch.equilibrium = index;
  branch.stable = stable;
  // The field vanishes at the saddle, so a trace could not leave it; the point is stored by hand
  // and the trace starts beside it.
  branch.curve.points.push_back(at);
  const StartState start{static_cast<double>(t),
                         {static_cast<double>(at.x + offset * direction.x),
                          static_cast<double>(at.y + offset * direction.y)}};
  // A start that is not finite as a double leaves a branch that holds just the saddle.
  if (!std::isfinite(start.state[0]) || !std::isfinite(start.state[1])) {
    return branch;
  }
  const Trajectory path =
      TraceTrajectory(field, start, stable ? Sides::Backward : Sides::Forward,
                      settings, progress);
  // Outward from the saddle: a backward side comes in rising t, which runs
  // toward the saddle.
  if (stable) {
    for (auto it = path.points.rbegin(); it != path.points.rend(); ++it) {
      branch.curve.points.push_back({it->x, it->y});
    }
  } else {
    for (const TimedPoint& p : path.points) {
      branch.curve.points.push_back({p.x, p.y});
    }
  }
  return branch;
}

// A branch starts kOffset of the view away from its saddle and grows
// like exp(|eigenvalue| t) there: it needs ln(1 / kOffset) / |eigenvalue|
// to come away from the saddle before it runs like any trajectory, which
// it then does for the problem's time. Without that time a fast problem's
// branches (a short t range) ended within a hair of their saddle.
TraceSettings WithTimeToLeave(const TraceSettings& settings,
                              long double eigenvalue) {
  TraceSettings longer = settings;
  const long double rate = std::fabs(eigenvalue);
  if (rate > 0.0L && std::isfinite(rate)) {
    longer.span += std::min(std::log(1.0L / kOffset) / rate,
                            kMaxTimeToLeaveSpans * settings.span);
  }
  return longer;
}

}  // namespace

std::vector<Separatrix> TraceSeparatrices(
    SystemField& field,
    const std::vector<Equilibrium>& equilibria,
    long double t,
    const ViewRange& view,
    const TraceSettings& settings,
    ProgressReporter& progress) {
  const long double offset =
      std::max(view.x_max - view.x_min, view.y_max - view.y_min) * kOffset;
  std::vector<Separatrix> separatrices;
  for (std::size_t i = 0; i < equilibria.size(); ++i) {
    const Equilibrium& e = equilibria[i];
    if (e.kind != EquilibriumKind::Saddle) {
      continue;
    }
    const int index = static_cast<int>(i);
    for (const bool stable : {false, true}) {
      // eigenvalues[0] is the stable one, eigenvalues[1] the unstable one.
      const model::Point v = e.eigenvectors[stable ? 0 : 1];
      const TraceSettings branch_settings = WithTimeToLeave(
          settings,
          static_cast<long double>(e.eigenvalues[stable ? 0 : 1].real()));
      for (const long double sign : {1.0L, -1.0L}) {
        separatrices.push_back(Branch(field, index, e.PlanePoint(),
                                      {sign * v.x, sign * v.y}, offset, stable,
                                      t, branch_settings, progress));
      }
    }
  }
  return separatrices;
}

}  // namespace compute
