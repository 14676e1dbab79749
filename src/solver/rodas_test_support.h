#pragma once

// For the tests and the benchmark of RodasStepper only: the stiff problems
// they solve and a small step-size driver that integrates a whole problem,
// so that the stepper can be judged apart from the engine's integration
// loop.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "real/arithmetic_fault.h"
#include "solver/ode_stepper.h"
#include "solver/ode_system.h"

namespace solver::test_problems {

/// Van der Pol's oscillator x' = y, y' = μ(1 − x²)y − x: stiff for large μ.
/// With `exact_jacobian` false it takes the forward-difference default.
class VanDerPol final : public OdeSystem {
 public:
  VanDerPol(double mu, bool exact_jacobian)
      : mu_(mu), exact_jacobian_(exact_jacobian) {}
  int Dimension() const override { return 2; }
  void Evaluate(double /*t*/,
                std::span<const double> u,
                std::span<double> dudt) override {
    dudt[0] = u[1];
    dudt[1] = mu_ * (1.0 - u[0] * u[0]) * u[1] - u[0];
  }
  void Jacobian(double t,
                std::span<const double> u,
                std::span<double> jacobian,
                std::span<double> dfdt) override {
    if (!exact_jacobian_) {
      OdeSystem::Jacobian(t, u, jacobian, dfdt);
      return;
    }
    jacobian[0] = 0.0;
    jacobian[1] = 1.0;
    jacobian[2] = -2.0 * mu_ * u[0] * u[1] - 1.0;
    jacobian[3] = mu_ * (1.0 - u[0] * u[0]);
    dfdt[0] = dfdt[1] = 0.0;
  }

 private:
  double mu_;
  bool exact_jacobian_;
};

/// Robertson's chemical reactions (k1 = 0.04, k2 = 3e7, k3 = 1e4), from
/// y = (1, 0, 0): rates 9 orders of magnitude apart.
class Robertson final : public OdeSystem {
 public:
  explicit Robertson(bool exact_jacobian) : exact_jacobian_(exact_jacobian) {}
  int Dimension() const override { return 3; }
  void Evaluate(double /*t*/,
                std::span<const double> y,
                std::span<double> dydt) override {
    const double slow = 0.04 * y[0];
    const double back = 1e4 * y[1] * y[2];
    const double fast = 3e7 * y[1] * y[1];
    dydt[0] = -slow + back;
    dydt[1] = slow - back - fast;
    dydt[2] = fast;
  }
  void Jacobian(double t,
                std::span<const double> y,
                std::span<double> jacobian,
                std::span<double> dfdt) override {
    if (!exact_jacobian_) {
      OdeSystem::Jacobian(t, y, jacobian, dfdt);
      return;
    }
    const double rows[9] = {
        -0.04,       1e4 * y[2], 1e4 * y[1], 0.04, -1e4 * y[2] - 6e7 * y[1],
        -1e4 * y[1], 0.0,        6e7 * y[1], 0.0};
    std::copy(std::begin(rows), std::end(rows), jacobian.begin());
    std::fill(dfdt.begin(), dfdt.end(), 0.0);
  }

 private:
  bool exact_jacobian_;
};

/// What Drive did.
struct DriveResult {
  std::vector<double> y;  ///< the state at t1
  long accepted = 0;
  long rejected = 0;  ///< by the error norm or by a fault
};

/// Integrates from (t0, y0) to exactly t1 > t0, starting with step h0:
/// h_new = h · min(5, max(0.2, 0.9 · err^(−1/(q+1)))), a step rejected when
/// err > 1, a fault of an attempt retried with h/4, at most `max_steps`
/// attempts. Calls `observe(stepper, t_old, t_new)` after each accepted
/// step.
template <typename Observe>
DriveResult Drive(OdeStepper& stepper,
                  OdeSystem& f,
                  double t0,
                  std::span<const double> y0,
                  double t1,
                  double h0,
                  const Tolerances& tolerances,
                  Observe&& observe,
                  long max_steps = 1000000) {
  DriveResult result;
  result.y.assign(y0.begin(), y0.end());
  std::vector<double> y_new(y0.size());
  const double exponent = -1.0 / (stepper.ErrorOrder() + 1);
  double t = t0;
  double h = h0;
  stepper.Begin(f, t, result.y);
  for (long attempts = 0; t < t1 && attempts < max_steps; ++attempts) {
    const bool last = t + h * 1.0001 >= t1;
    const double step = last ? t1 - t : h;
    double err = 0.0;
    try {
      err = stepper.Attempt(f, t, result.y, step, y_new, tolerances);
    } catch (const real::ArithmeticFault&) {
      ++result.rejected;
      h = step / 4.0;
      continue;
    }
    if (!(err <= 1.0)) {
      ++result.rejected;
      h = step * (std::isfinite(err)
                      ? std::max(0.2, 0.9 * std::pow(err, exponent))
                      : 0.2);
      continue;
    }
    stepper.Accept(f, t, result.y, step, y_new);
    const double t_new = last ? t1 : t + step;
    observe(stepper, t, t_new);
    t = t_new;
    result.y = y_new;
    ++result.accepted;
    h = step *
        (err == 0.0
             ? 5.0
             : std::min(5.0, std::max(0.2, 0.9 * std::pow(err, exponent))));
  }
  return result;
}

/// Drive without an observer.
inline DriveResult Drive(OdeStepper& stepper,
                         OdeSystem& f,
                         double t0,
                         std::span<const double> y0,
                         double t1,
                         double h0,
                         const Tolerances& tolerances) {
  return Drive(stepper, f, t0, y0, t1, h0, tolerances,
               [](const OdeStepper&, double, double) {});
}

}  // namespace solver::test_problems
