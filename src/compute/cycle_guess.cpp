// The first guess of a cycle: the time a trajectory takes to come back to
// the plane it started on (GuessCycle of periodic_orbit.h).
#include <cmath>
#include <optional>
#include <vector>

#include "compute/periodic_orbit.h"
#include "real/recovery_point.h"
#include "solver/integrate_ode.h"

namespace compute {

namespace {

// Points of the dense output read inside each step, so that a return and
// a going back within one long step are not missed.
constexpr int kPiecesPerStep = 4;
// Bisection steps on the dense output: enough for binary64 times.
constexpr int kRootSteps = 80;

// Watches for the first crossing of the plane n · (y − p) = 0 from below
// and stops the run there.
class Returns final : public solver::OdeObserver {
 public:
  Returns(std::span<const double> point, std::span<const double> normal)
      : point_(point), normal_(normal), y_(point.size()) {}

  bool OnStep(const solver::OdeStep& step) override {
    double t_low = step.t_old;
    for (int k = 1; k <= kPiecesPerStep; ++k) {
      const double t =
          k == kPiecesPerStep
              ? step.t_new
              : step.t_old + (step.t_new - step.t_old) * k / kPiecesPerStep;
      const double g = SideAt(step, t);
      if (below_ && g >= 0.0) {
        time_ = Root(step, t_low, t);
        return false;
      }
      below_ = g < 0.0;
      t_low = t;
    }
    return true;
  }

  std::optional<double> time() const { return time_; }

 private:
  double SideAt(const solver::OdeStep& step, double t) {
    step.Interpolate(t, y_);
    double g = 0.0;
    for (std::size_t i = 0; i < y_.size(); ++i) {
      g += normal_[i] * (y_[i] - point_[i]);
    }
    return g;
  }

  // The crossing between `low` (below) and `high` (on or above).
  double Root(const solver::OdeStep& step, double low, double high) {
    for (int k = 0; k < kRootSteps; ++k) {
      const double mid = low + (high - low) / 2.0;
      if (mid == low || mid == high) {
        break;
      }
      (SideAt(step, mid) < 0.0 ? low : high) = mid;
    }
    return high;
  }

  std::span<const double> point_;
  std::span<const double> normal_;
  std::vector<double> y_;
  bool below_ = false;
  std::optional<double> time_;
};

}  // namespace

std::optional<CycleGuess> GuessCycle(solver::OdeSystem& f,
                                     std::span<const double> start,
                                     double horizon,
                                     const CycleSettings& settings) {
  const std::size_t n = start.size();
  std::vector<double> normal(n);
  if (real::RunWithRecoveryPoint([&] { f.Evaluate(0.0, start, normal); })) {
    return std::nullopt;
  }
  bool moves = false;
  for (const double v : normal) {
    if (!std::isfinite(v)) {
      return std::nullopt;
    }
    moves = moves || v != 0.0;
  }
  if (!moves || !(horizon > 0.0)) {
    return std::nullopt;
  }
  Returns returns(start, normal);
  std::vector<double> y(start.begin(), start.end());
  solver::OdeSettings ode;
  ode.method = settings.method;
  ode.tolerances = {settings.rtol, settings.atol};
  ode.max_steps = 200000;
  solver::OdeIntegrator integrator(settings.method, static_cast<int>(n));
  integrator.Run(f, 0.0, horizon, y, ode, returns);
  if (!returns.time()) {
    return std::nullopt;
  }
  return CycleGuess{{start.begin(), start.end()}, *returns.time()};
}

}  // namespace compute
