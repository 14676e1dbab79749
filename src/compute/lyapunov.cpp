#include "compute/lyapunov.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include <Eigen/Dense>

#include "compute/variational.h"
#include "solver/integrate_ode.h"

namespace compute {

namespace {

// Ends each run after its first accepted step, so that the tangents can be
// orthonormalised before the next one.
class OneStep final : public solver::OdeObserver {
 public:
  explicit OneStep(ProgressReporter& progress) : progress_(progress) {}
  bool OnStep(const solver::OdeStep& step) override {
    progress_.Step(step.t_new);
    return false;
  }

 private:
  ProgressReporter& progress_;
};

// Replaces the tangents of `y` (n columns after the n state values) by the
// Q of their QR decomposition and adds log |R_ii| to `sums` (when given).
class Orthonormaliser {
 public:
  explicit Orthonormaliser(int n) : n_(n), qr_(n, n), q_(n, n) {}

  void Apply(std::vector<double>& y, std::vector<double>* sums) {
    Eigen::Map<Eigen::MatrixXd> tangents(y.data() + n_, n_, n_);
    qr_.compute(tangents);
    q_.setIdentity();
    q_.applyOnTheLeft(qr_.householderQ());
    for (int i = 0; i < n_; ++i) {
      const double r = qr_.matrixQR()(i, i);
      // Q's columns keep the tangents' orientation, so that they move
      // smoothly from step to step.
      tangents.col(i) = (r < 0.0 ? -1.0 : 1.0) * q_.col(i);
      if (sums != nullptr) {
        (*sums)[static_cast<std::size_t>(i)] += std::log(std::fabs(r));
      }
    }
  }

 private:
  int n_;
  Eigen::HouseholderQR<Eigen::MatrixXd> qr_;
  Eigen::MatrixXd q_;
};

}  // namespace

std::optional<std::vector<double>> LyapunovExponents(
    solver::OdeSystem& f,
    double t0,
    double t1,
    std::span<const double> start,
    const LyapunovSettings& settings,
    ProgressReporter& progress) {
  assert(t0 < t1);
  const int n = f.Dimension();
  VariationalSystem system(f, n);
  std::vector<double> y = system.StartWithIdentity(start);
  solver::OdeIntegrator integrator(settings.method, system.Dimension());
  solver::OdeSettings ode;
  ode.method = settings.method;
  ode.tolerances = {settings.rtol, settings.atol};
  ode.stiffness_test = false;  // every run is a single step
  OneStep observer(progress);
  Orthonormaliser orthonormaliser(n);
  std::vector<double> sums(static_cast<std::size_t>(n), 0.0);
  const double t_skip = t0 + (t1 - t0) / 10.0;
  double t = t0;
  long steps = 0;
  progress.BeginPart(Progress::Pass::AddedCurves, t0, t1);
  for (const double end : {t_skip, t1}) {
    std::vector<double>* sums_here = end == t1 ? &sums : nullptr;
    while (t < end) {
      const solver::OdeOutcome outcome =
          integrator.Run(system, t, end, y, ode, observer);
      if (outcome.end != solver::OdeEnd::Stopped ||
          ++steps > settings.max_steps) {
        return std::nullopt;
      }
      t = outcome.t;
      ode.first_step = outcome.next_step;
      orthonormaliser.Apply(y, sums_here);
    }
  }
  for (double& sum : sums) {
    sum /= t1 - t_skip;
  }
  std::sort(sums.begin(), sums.end(), std::greater<>());
  return sums;
}

}  // namespace compute
