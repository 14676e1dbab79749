#pragma once

// Systems and observers the engine's tests share (test code only).

#include <cmath>
#include <functional>
#include <span>
#include <utility>

#include "solver/integrate_ode.h"
#include "solver/ode_system.h"

namespace solver::testing {

/// f given as a callable f(t, y, dydt) for n components.
class FunctionSystem : public OdeSystem {
 public:
  using Function = std::function<
      void(double t, std::span<const double> y, std::span<double> dydt)>;
  FunctionSystem(int n, Function f) : n_(n), f_(std::move(f)) {}
  int Dimension() const override { return n_; }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> dydt) override {
    f_(t, y, dydt);
  }

 private:
  int n_;
  Function f_;
};

/// x' = −y, y' = x: from (1, 0) the solution is (cos t, sin t).
inline FunctionSystem Oscillator() {
  return FunctionSystem(
      2, [](double, std::span<const double> y, std::span<double> dydt) {
        dydt[0] = -y[1];
        dydt[1] = y[0];
      });
}

/// van der Pol's equation x' = y, y' = μ (1 − x²) y − x.
inline FunctionSystem VanDerPol(double mu) {
  return FunctionSystem(
      2, [mu](double, std::span<const double> y, std::span<double> dydt) {
        dydt[0] = y[1];
        dydt[1] = mu * (1.0 - y[0] * y[0]) * y[1] - y[0];
      });
}

/// An observer given as a callable on each step.
class FunctionObserver : public OdeObserver {
 public:
  using Function = std::function<bool(const OdeStep& step)>;
  explicit FunctionObserver(Function f) : f_(std::move(f)) {}
  bool OnStep(const OdeStep& step) override { return f_(step); }

 private:
  Function f_;
};

/// An observer that goes on to the end and sees nothing.
class NoObserver : public OdeObserver {
 public:
  bool OnStep(const OdeStep&) override { return true; }
};

}  // namespace solver::testing
