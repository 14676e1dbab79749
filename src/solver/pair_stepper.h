#pragma once

// England's 4(5) pair for a system of two equations dx/dt = f(t, x, y),
// dy/dt = g(t, x, y): the same tableau, rounding and step control as for
// one equation, on a state of two components.

#include <algorithm>
#include <cmath>

#include "real/arithmetic_fault.h"
#include "solver/integrator.h"

namespace solver {

/// The working point of a system's integration: Real6 values in extended
/// precision.
struct PairState {
  long double t = 0.0L;
  long double x = 0.0L;
  long double y = 0.0L;
};

/// The right-hand sides (f, g) at one point: Real6 values.
struct PairSlope {
  long double dx = 0.0L;
  long double dy = 0.0L;
};

/// One attempt on a pair: where it ends in t, both orders of both
/// components and the step-size factor s, each a Real6 value.
struct PairAttempt {
  long double t_next = 0.0L;
  long double x4 = 0.0L;
  long double y4 = 0.0L;
  long double x5 = 0.0L;
  long double y5 = 0.0L;
  long double s = 0.0L;
};

/// One attempt of England's 4(5) pair (see PlainRkStep for the tableau)
/// with step h from (t, x, y): each component's stage arguments, y4, y5 are
/// formed and rounded exactly as PlainRkStep forms them for one equation,
/// so that a system dx/dt = 1, dy/dt = f(x, y) started at x = t gives the
/// scalar solution's bits. The step error is the larger of |x4 − x5| and
/// |y4 − y5|; s = (h e / error)^(1/4), 1 when both orders agree exactly.
/// `f(t, x, y)` takes Real6 values and returns a PairSlope of Real6 values;
/// it may throw real::ArithmeticFault, and so may the stores here.
template <typename F>
PairAttempt PairRkStep(F&& f,
                       long double t,
                       long double x,
                       long double y,
                       long double h,
                       long double accuracy) {
  using detail::R;
  PairAttempt a;
  a.t_next = R(t + h);
  const PairSlope k1 = f(t, x, y);
  const long double t_half = R(t + h / 2.0L);
  const PairSlope k2 =
      f(t_half, R(x + (h * k1.dx) / 2.0L), R(y + (h * k1.dy) / 2.0L));
  const PairSlope k3 = f(t_half, R(x + ((k1.dx + k2.dx) * h) / 4.0L),
                         R(y + ((k1.dy + k2.dy) * h) / 4.0L));
  const PairSlope k4 = f(a.t_next, R(x + (-k2.dx + 2.0L * k3.dx) * h),
                         R(y + (-k2.dy + 2.0L * k3.dy) * h));
  const PairSlope k5 =
      f(R(t + (h * 2.0L) / 3.0L),
        R(x + ((7.0L * k1.dx + 10.0L * k2.dx + k4.dx) * h) / 27.0L),
        R(y + ((7.0L * k1.dy + 10.0L * k2.dy + k4.dy) * h) / 27.0L));
  const PairSlope k6 =
      f(R(t + h / 5.0L),
        R(x + ((28.0L * k1.dx - 125.0L * k2.dx + 546.0L * k3.dx +
                54.0L * k4.dx - 378.0L * k5.dx) *
               h) /
                  625.0L),
        R(y + ((28.0L * k1.dy - 125.0L * k2.dy + 546.0L * k3.dy +
                54.0L * k4.dy - 378.0L * k5.dy) *
               h) /
                  625.0L));

  a.x4 = R(x + ((k1.dx + 4.0L * k3.dx + k4.dx) * h) / 6.0L);
  a.y4 = R(y + ((k1.dy + 4.0L * k3.dy + k4.dy) * h) / 6.0L);
  a.x5 =
      R(x + ((14.0L * k1.dx + 35.0L * k4.dx + 162.0L * k5.dx + 125.0L * k6.dx) *
             h) /
                336.0L);
  a.y5 =
      R(y + ((14.0L * k1.dy + 35.0L * k4.dy + 162.0L * k5.dy + 125.0L * k6.dy) *
             h) /
                336.0L);
  const long double error =
      std::max(std::fabs(a.x4 - a.x5), std::fabs(a.y4 - a.y5));
  // A negative accuracy makes the root invalid: the store raises 207.
  a.s = error == 0.0L ? 1.0L : R(std::sqrt(std::sqrt((h * accuracy) / error)));
  return a;
}

/// NextPoint for a pair: attempts from `state` with the step control of
/// one equation (ControlStep with input's t range as x_min..x_max and its
/// accuracy; input.y_start is not used) until one is accepted, then moves
/// the state to its fifth-order values. Raises real::Fault::StepTooSmall
/// when an accepted step leaves t unchanged; the state then stays put.
/// Returns the step size of the accepted attempt. solver::Integrate walks
/// a PairState through this overload.
template <typename F>
long double NextPoint(F&& f,
                      const IntegrationInput& input,
                      PairState& state,
                      long double& h) {
  for (;;) {
    const long double taken = h;
    const PairAttempt attempt =
        PairRkStep(f, state.t, state.x, state.y, h, input.accuracy);
    const StepControl control = ControlStep(attempt.s, h, input);
    h = control.h;
    if (control.accepted) {
      if (attempt.t_next == state.t) {
        real::RaiseFault(real::Fault::StepTooSmall);
      }
      state = {attempt.t_next, attempt.x5, attempt.y5};
      return taken;
    }
  }
}

}  // namespace solver
