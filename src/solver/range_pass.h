#pragma once

#include "solver/integration_loop.h"
#include "solver/integrator.h"

namespace solver {

/// Watches a pass without changing it: OnStep after every accepted step
/// (x and y after it, h the step taken), OnStored after every point the
/// sampling pass stores, and OnPassBegin() as the pass begins when the
/// observer has one. The empty default costs nothing.
struct NoPassObserver {
  void OnStep(long double /*x*/, long double /*y*/, long double /*h*/) {}
  void OnStored(long double /*x*/, long double /*y*/) {}
};

namespace detail {

template <typename Observer>
void BeginPass(Observer& observer) {
  if constexpr (requires { observer.OnPassBegin(); }) {
    observer.OnPassBegin();
  }
}

// Walks the range pass: keeps the extremes of y and ends on the first point
// at or beyond x_max.
template <typename Observer>
struct RangeWalker : StepWalker {
  const IntegrationInput& input;
  SolverState& extremes;
  Observer& observer;

  bool AfterStep(const SolverState& state, long double taken) {
    if (extremes.y_low > state.y_next) {
      extremes.y_low = state.y_next;
    }
    if (extremes.y_high < state.y_next) {
      extremes.y_high = state.y_next;
    }
    observer.OnStep(state.x, state.y, taken);
    return state.x < input.x_max;
  }
};

}  // namespace detail

/// The range pass: integrates from x_min to x_max (ending on the first
/// accepted point with x >= x_max, at least one step) and records the
/// smallest and largest y, the start value and the final point included, in
/// state.y_low / state.y_high; `observer` sees every accepted step. Faults
/// propagate to the caller with (x, y) left at the start of the step being
/// attempted.
template <typename F, typename Observer = NoPassObserver>
void IntegrateRange(F&& f,
                    const IntegrationInput& input,
                    SolverState& state,
                    Observer&& observer = {}) {
  detail::BeginPass(observer);
  state.y_low = input.y_start;
  state.y_high = input.y_start;
  state.x = input.x_min;
  state.y = input.y_start;
  long double h = StartStep(input);
  Integrate(f, input, state, h,
            detail::RangeWalker<Observer>{{}, input, state, observer});
}

}  // namespace solver
