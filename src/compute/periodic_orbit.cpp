#include "compute/periodic_orbit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

#include "compute/variational.h"
#include "real/recovery_point.h"
#include "solver/integrate_ode.h"

namespace compute {

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

// Accepted steps of one run over a period.
constexpr long kMaxSteps = 200000;
// Converged: a Newton step or a residual this many times the tolerance
// scale.
constexpr double kConverged = 10.0;
// A cycle must span this many times the tolerance scale.
constexpr double kLeastExtent = 1000.0;
// Points of the dense output read inside each step for the extent.
constexpr int kPiecesPerStep = 4;
// Halvings of a Newton step whose orbit cannot be integrated.
constexpr int kMaxHalvings = 8;

class Quiet final : public solver::OdeObserver {
 public:
  bool OnStep(const solver::OdeStep&) override { return true; }
};

// Integrates `f` from (0, y) to t1 (y then holds the end): false when the
// run ends early.
bool Integrate(solver::OdeSystem& f,
               double t1,
               std::span<double> y,
               const CycleSettings& settings,
               solver::OdeObserver& observer) {
  solver::OdeSettings ode;
  ode.method = settings.method;
  ode.tolerances = {settings.rtol, settings.atol};
  ode.max_steps = kMaxSteps;
  solver::OdeIntegrator integrator(settings.method, f.Dimension());
  return integrator.Run(f, 0.0, t1, y, ode, observer).end ==
         solver::OdeEnd::Reached;
}

// f(y), or nothing where it faults or is not finite.
std::optional<VectorXd> FieldAt(solver::OdeSystem& f, const VectorXd& y) {
  VectorXd value(y.size());
  if (real::RunWithRecoveryPoint([&] {
        f.Evaluate(0.0, {y.data(), static_cast<std::size_t>(y.size())},
                   {value.data(), static_cast<std::size_t>(value.size())});
      }) ||
      !value.allFinite()) {
    return std::nullopt;
  }
  return value;
}

// The largest |v_i| in units of the tolerance scale at `at`.
double InTolerances(const VectorXd& v,
                    const VectorXd& at,
                    const CycleSettings& settings) {
  double largest = 0.0;
  for (Eigen::Index i = 0; i < v.size(); ++i) {
    largest = std::max(
        largest,
        std::fabs(v(i)) / (settings.rtol * std::fabs(at(i)) + settings.atol));
  }
  return largest;
}

// The end of the orbit from x over T and the monodromy matrix there.
struct Shot {
  VectorXd end;
  MatrixXd monodromy;
};

std::optional<Shot> ShootOnce(VariationalSystem& system,
                              const VectorXd& x,
                              double period,
                              const CycleSettings& settings) {
  const Eigen::Index n = x.size();
  std::vector<double> y =
      system.StartWithIdentity({x.data(), static_cast<std::size_t>(n)});
  Quiet quiet;
  if (!Integrate(system, period, y, settings, quiet)) {
    return std::nullopt;
  }
  Shot shot;
  shot.end = Eigen::Map<const VectorXd>(y.data(), n);
  shot.monodromy = Eigen::Map<const MatrixXd>(y.data() + n, n, n);
  return shot;
}

// Each variable's extremes over one period: the step ends, points of the
// dense output inside each step, and where y_i' = f_i changes sign between
// two of them, the turning point located on the dense output.
class Extent final : public solver::OdeObserver {
 public:
  Extent(solver::OdeSystem& f, std::span<const double> start)
      : minimum_(start.begin(), start.end()),
        maximum_(start.begin(), start.end()),
        f_(f),
        y_(start.size()),
        slope_(start.size()),
        last_slope_(start.size()) {}

  bool OnStep(const solver::OdeStep& step) override {
    // A fault of f between the steps only leaves a turning point unrefined.
    real::RunWithRecoveryPoint([&] {
      double t_last = step.t_old;
      SlopeAt(step, t_last);
      last_slope_ = slope_;
      for (int k = 1; k <= kPiecesPerStep; ++k) {
        const double t =
            step.t_old + (step.t_new - step.t_old) * k / kPiecesPerStep;
        SlopeAt(step, t);
        Widen(y_);
        for (std::size_t i = 0; i < y_.size(); ++i) {
          if ((last_slope_[i] > 0.0) != (slope_[i] > 0.0)) {
            Turn(step, i, t_last, t, last_slope_[i] > 0.0);
          }
        }
        SlopeAt(step, t);
        last_slope_ = slope_;
        t_last = t;
      }
    });
    Widen(step.y_new);
    return true;
  }

  std::vector<double> minimum_;
  std::vector<double> maximum_;

 private:
  void SlopeAt(const solver::OdeStep& step, double t) {
    step.Interpolate(t, y_);
    f_.Evaluate(t, y_, slope_);
  }

  // Variable i turns between `low` and `high`, rising at `low` when
  // `rising`: bisects its slope's sign change and widens by the value there.
  void Turn(const solver::OdeStep& step,
            std::size_t i,
            double low,
            double high,
            bool rising) {
    for (int k = 0; k < 60; ++k) {
      const double mid = low + (high - low) / 2.0;
      if (mid == low || mid == high) {
        break;
      }
      SlopeAt(step, mid);
      ((slope_[i] > 0.0) == rising ? low : high) = mid;
    }
    step.Interpolate(low, y_);
    minimum_[i] = std::min(minimum_[i], y_[i]);
    maximum_[i] = std::max(maximum_[i], y_[i]);
  }

  void Widen(std::span<const double> y) {
    for (std::size_t i = 0; i < y.size(); ++i) {
      minimum_[i] = std::min(minimum_[i], y[i]);
      maximum_[i] = std::max(maximum_[i], y[i]);
    }
  }

  solver::OdeSystem& f_;
  std::vector<double> y_;
  std::vector<double> slope_;
  std::vector<double> last_slope_;
};

// The multipliers of `monodromy` in their order, the trivial one and the
// stability.
void SetMultipliers(const MatrixXd& monodromy, Cycle& cycle) {
  const Eigen::VectorXcd values =
      Eigen::EigenSolver<MatrixXd>(monodromy, false).eigenvalues();
  cycle.multipliers.assign(values.begin(), values.end());
  std::sort(cycle.multipliers.begin(), cycle.multipliers.end(),
            [](const std::complex<double>& a, const std::complex<double>& b) {
              const double ma = std::abs(a);
              const double mb = std::abs(b);
              return ma != mb ? ma > mb : a.imag() < b.imag();
            });
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < cycle.multipliers.size(); ++i) {
    const double d = std::abs(cycle.multipliers[i] - 1.0);
    if (d < nearest) {
      nearest = d;
      cycle.trivial = static_cast<int>(i);
    }
  }
  bool inside = true;
  bool outside = false;
  for (std::size_t i = 0; i < cycle.multipliers.size(); ++i) {
    if (static_cast<int>(i) == cycle.trivial) {
      continue;
    }
    const double modulus = std::abs(cycle.multipliers[i]);
    inside = inside && modulus < 1.0 - kUnitMargin;
    outside = outside || !(modulus <= 1.0 + kUnitMargin);
  }
  if (outside) {
    cycle.stable = false;
  } else if (inside) {
    cycle.stable = true;
  } else {
    cycle.stable = std::nullopt;  // on the unit circle: neutral
  }
}

// The cycle through x with period T: its extent over one period, its
// multipliers from `monodromy`; nothing when it is too small to be more
// than an equilibrium.
std::optional<Cycle> Finish(solver::OdeSystem& f,
                            const VectorXd& x,
                            double period,
                            const MatrixXd& monodromy,
                            int iterations,
                            const CycleSettings& settings) {
  Cycle cycle;
  cycle.period = period;
  cycle.state.assign(x.begin(), x.end());
  cycle.iterations = iterations;
  Extent extent(f, cycle.state);
  std::vector<double> y = cycle.state;
  if (!Integrate(f, period, y, settings, extent)) {
    return std::nullopt;
  }
  double widest = 0.0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double size =
        std::max(std::fabs(extent.minimum_[i]), std::fabs(extent.maximum_[i]));
    widest = std::max(widest, (extent.maximum_[i] - extent.minimum_[i]) /
                                  (settings.rtol * size + settings.atol));
  }
  if (!(widest > kLeastExtent) || !monodromy.allFinite()) {
    return std::nullopt;
  }
  cycle.minimum = std::move(extent.minimum_);
  cycle.maximum = std::move(extent.maximum_);
  SetMultipliers(monodromy, cycle);
  return cycle;
}

// The Newton step for (x, T) from the shot: the bordered system
// [M − I, f(φ); f(x_ref)ᵀ, 0] · (dx, dT) = −(φ − x, f(x_ref)·(x − x_ref)).
VectorXd NewtonStep(const Shot& shot,
                    const VectorXd& f_end,
                    const VectorXd& x,
                    const VectorXd& x_ref,
                    const VectorXd& f_ref) {
  const Eigen::Index n = x.size();
  MatrixXd a = MatrixXd::Zero(n + 1, n + 1);
  a.topLeftCorner(n, n) = shot.monodromy - MatrixXd::Identity(n, n);
  a.topRightCorner(n, 1) = f_end;
  a.bottomLeftCorner(1, n) = f_ref.transpose();
  VectorXd rhs(n + 1);
  rhs.head(n) = -(shot.end - x);
  rhs(n) = -f_ref.dot(x - x_ref);
  return a.fullPivLu().solve(rhs);
}

// Moves (x, T) by `step`, halved while the orbit from the new point
// cannot be integrated over the new period (near a repelling cycle a full
// step may land where the trajectory escapes to infinity); the shot there,
// or nothing when no halving helps. `step` ends as the step taken.
std::optional<Shot> DampedStep(VariationalSystem& system,
                               double first_period,
                               const CycleSettings& settings,
                               VectorXd& step,
                               VectorXd& x,
                               double& period) {
  const Eigen::Index n = x.size();
  for (int halving = 0; halving <= kMaxHalvings; ++halving) {
    const double next_period = period + step(n);
    if (next_period > 0.0 && next_period <= 1000.0 * first_period) {
      const VectorXd next = x + step.head(n);
      if (std::optional<Shot> shot =
              ShootOnce(system, next, next_period, settings)) {
        x = next;
        period = next_period;
        return shot;
      }
    }
    step /= 2.0;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Cycle> ShootCycle(solver::OdeSystem& f,
                                const CycleGuess& guess,
                                const CycleSettings& settings) {
  const Eigen::Index n = f.Dimension();
  if (static_cast<Eigen::Index>(guess.state.size()) != n ||
      !(guess.period > 0.0)) {
    return std::nullopt;
  }
  const VectorXd x_ref = Eigen::Map<const VectorXd>(guess.state.data(), n);
  const std::optional<VectorXd> f_ref = FieldAt(f, x_ref);
  if (!f_ref || f_ref->isZero(0.0)) {
    return std::nullopt;
  }
  VariationalSystem system(f, static_cast<int>(n));
  VectorXd x = x_ref;
  double period = guess.period;
  std::optional<Shot> shot = ShootOnce(system, x, period, settings);
  for (int iteration = 1; shot && iteration <= settings.max_iterations;
       ++iteration) {
    if (InTolerances(shot->end - x, x, settings) <= kConverged) {
      return Finish(f, x, period, shot->monodromy, iteration, settings);
    }
    const std::optional<VectorXd> f_end = FieldAt(f, shot->end);
    if (!f_end) {
      return std::nullopt;
    }
    VectorXd step = NewtonStep(*shot, *f_end, x, x_ref, *f_ref);
    if (!step.allFinite()) {
      return std::nullopt;
    }
    // Far from the cycle the linearisation may ask for a period that no
    // return supports: at most half the period per step.
    if (std::fabs(step(n)) > period / 2.0) {
      step *= period / 2.0 / std::fabs(step(n));
    }
    shot = DampedStep(system, guess.period, settings, step, x, period);
    const double moved =
        std::max(InTolerances(step.head(n), x, settings),
                 std::fabs(step(n)) / (settings.rtol * period + settings.atol));
    if (shot && moved <= kConverged) {
      return Finish(f, x, period, shot->monodromy, iteration, settings);
    }
  }
  return std::nullopt;
}

std::optional<Cycle> FindCycle(solver::OdeSystem& f,
                               std::span<const double> start,
                               double horizon,
                               const CycleSettings& settings) {
  const std::optional<CycleGuess> guess =
      GuessCycle(f, start, horizon, settings);
  if (!guess) {
    return std::nullopt;
  }
  return ShootCycle(f, *guess, settings);
}

}  // namespace compute
