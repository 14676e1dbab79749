#pragma once

// The step loop of the single equation's own computation (the England pair
// in Real6 with its step rule): the range pass, the sampling pass and each
// side of a traced solution all run Integrate and differ only in the walker
// that watches it. Every binary64 method runs through OdeIntegrator
// (integrate_ode.h).

#include <utility>

#include "solver/integrator.h"

namespace solver {

/// The step size every integration starts with: a hundredth of the x range
/// the step control works on, (x_max − x_min) / 100, rounded to Real6.
inline long double StartStep(const IntegrationInput& control) {
  return detail::R((control.x_max - control.x_min) / 100.0L);
}

/// The hooks of a walker that Integrate calls; a walker derives from it and
/// hides the ones it needs. AfterStep has no default: every walker says when
/// to stop.
struct StepWalker {
  /// Before each step, with the state at its start: may shorten `h`, the
  /// step size the next attempt starts with (a step that has to end on an
  /// edge).
  template <typename State>
  void BeforeStep(const State& /*state*/, long double& /*h*/) {}
};

/// Takes accepted steps of England's 4(5) pair from the working point of
/// `state` until the walker says stop: each is NextPoint with the step
/// control's bounds from `control` and the running step size `h` (updated
/// in place), `walker.BeforeStep(state, h)` runs before it and
/// `walker.AfterStep(state, taken)` after it (the state at the new point,
/// `taken` the step size of the accepted attempt), returning whether to go
/// on. At least one step is taken: a caller whose walk may already be over
/// asks before. Faults propagate with the state at the start of the step
/// being attempted. Allocates nothing; a walker that stores points stores
/// them into room it reserved before.
///
/// The loop sees the state only through NextPoint(f, control, state, h): a
/// system of equations brings a state of its own and a NextPoint for it
/// (its step error the larger of its components') and walks the same loop.
template <typename F, typename State, typename Walker>
void Integrate(F&& f,
               const IntegrationInput& control,
               State& state,
               long double& h,
               Walker&& walker) {
  for (;;) {
    walker.BeforeStep(std::as_const(state), h);
    const long double taken = NextPoint(f, control, state, h);
    if (!walker.AfterStep(std::as_const(state), taken)) {
      return;
    }
  }
}

}  // namespace solver
