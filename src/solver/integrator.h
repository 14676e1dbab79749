#pragma once

#include <cassert>
#include <cmath>

#include "model/problem.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace solver {

/// The integration's working point and extremes. Every field holds a value
/// that a Real6 holds exactly (kept in extended precision for speed).
struct SolverState {
  long double x = 0.0L;  ///< current point: start of the step attempted
  long double y = 0.0L;
  long double x_next = 0.0L;  ///< x + h of the attempt in progress
  long double y_next = 0.0L;  ///< fifth-order value of the last accepted step
  long double y_low = 0.0L;   ///< smallest y of the range pass
  long double y_high = 0.0L;  ///< largest y of the range pass
};

/// The four problem numbers of one integration, loaded from their Real6
/// values (exact).
struct IntegrationInput {
  long double x_min = 0.0L;
  long double x_max = 0.0L;
  long double y_start = 0.0L;
  long double accuracy = 0.0L;
};

/// Loads the numbers of `problem`.
IntegrationInput InputOf(const model::Problem& problem);

/// One Runge–Kutta attempt: fourth- and fifth-order values and the step-size
/// factor s, each a Real6 value.
struct StepAttempt {
  long double y4 = 0.0L;
  long double y5 = 0.0L;
  long double s = 0.0L;
};

namespace detail {

inline long double R(long double value) {
  return real::RoundToReal6(value);
}

// Inside an attempt every named quantity (stage arguments, slopes, x, y, h)
// is a Real6 value and is held as a double, which holds it exactly: a double
// moves between registers and memory in one cheap instruction, an extended
// value in slow microcoded ones. The arithmetic still runs in extended
// precision: each formula below promotes its first operand with L().
inline long double L(double value) {
  return value;
}

// Rounds to Real6 and hands the value over as a double (R for a value held
// in a double).
inline double RH(long double value) {
  return real::RoundToReal6Double(value);
}

// Tells the compiler that the held values sit in memory and may have
// changed, after a call: it then reads each one with a single 64-bit load
// where it is used, instead of keeping extended copies of them, which it
// would have to save and restore around every call in the slow 80-bit form.
inline void Reload(double& value) {
  asm volatile("" : "+m"(value));
}
template <typename... T>
void ReloadAfterCall(T&... values) {
  (Reload(values), ...);
}

// f(x, y), which must be a Real6 value already (checked in debug builds).
template <typename F>
double Slope(F& f, double x, double y) {
  const long double slope = f(x, y);
  assert(slope == R(slope));
  return static_cast<double>(slope);
}

}  // namespace detail

/// One attempt of England's 4(5) pair with step h from (state.x, state.y):
/// sets state.x_next := x + h and evaluates f six times. Every stage
/// argument, slope, y4, y5 and s is rounded to Real6 as it is formed; each
/// formula runs in extended precision in its written order. Changes nothing
/// else in `state`.
/// `f(x, y)` takes Real6 values as doubles (exact; a callable taking long
/// double works as well) and returns a Real6 value in long double (not
/// rounded again: round it inside f when it is not one). It may throw
/// real::ArithmeticFault; so may the stores here (205 on overflow, 207 for a
/// negative accuracy once y4 ≠ y5). Always inlined into the step loop:
/// left to itself the compiler keeps it out of line there, which costs 3 %
/// of a run.
template <typename F>
[[gnu::always_inline]] inline StepAttempt RkStep(F&& f,
                                                 SolverState& state,
                                                 long double step,
                                                 long double accuracy) {
  using detail::L;
  using detail::R;
  using detail::RH;
  using detail::Slope;
  double x = static_cast<double>(state.x);
  double y = static_cast<double>(state.y);
  double h = static_cast<double>(step);
  double x_next = RH(L(x) + h);
  state.x_next = x_next;
  using detail::ReloadAfterCall;

  // f returns Real6 values, so the slopes need no rounding of their own.
  double k1 = Slope(f, x, y);
  ReloadAfterCall(x, y, h, x_next, k1);
  double x_half = RH(L(x) + L(h) / 2.0L);
  double k2 = Slope(f, x_half, RH(L(y) + (L(h) * k1) / 2.0L));
  ReloadAfterCall(x, y, h, x_next, k1, x_half, k2);
  double k3 = Slope(f, x_half, RH(L(y) + ((L(k1) + k2) * h) / 4.0L));
  ReloadAfterCall(x, y, h, x_next, k1, k2, k3);
  double k4 = Slope(f, x_next, RH(L(y) + (-L(k2) + 2.0L * k3) * h));
  ReloadAfterCall(x, y, h, k1, k2, k3, k4);
  double k5 = Slope(f, RH(L(x) + (L(h) * 2.0L) / 3.0L),
                    RH(L(y) + ((7.0L * k1 + 10.0L * k2 + k4) * h) / 27.0L));
  ReloadAfterCall(x, y, h, k1, k2, k3, k4, k5);
  double k6 = Slope(f, RH(L(x) + L(h) / 5.0L),
                    RH(L(y) + ((28.0L * k1 - 125.0L * k2 + 546.0L * k3 +
                                54.0L * k4 - 378.0L * k5) *
                               h) /
                                  625.0L));
  ReloadAfterCall(y, h, k1, k3, k4, k5, k6);

  StepAttempt attempt;
  attempt.y4 = R(L(y) + ((L(k1) + 4.0L * k3 + k4) * h) / 6.0L);
  attempt.y5 =
      R(L(y) +
        ((14.0L * k1 + 35.0L * k4 + 162.0L * k5 + 125.0L * k6) * h) / 336.0L);
  if (attempt.y4 == attempt.y5) {
    attempt.s = 1.0L;
  } else {
    // A negative accuracy makes the root invalid: RoundToReal6 raises 207
    // for the NaN.
    attempt.s = R(std::sqrt(
        std::sqrt((L(h) * accuracy) / std::fabs(attempt.y4 - attempt.y5))));
  }
  return attempt;
}

/// What the step control makes of one attempt with factor `s`.
struct StepControl {
  bool accepted = false;
  long double h = 0.0L;  ///< step size for the next attempt or step
};

/// Step-size control for an attempt with factor `s` made with step `h`:
/// s < 1 shrinks h (times s when s > 0.5, else halved), never below the
/// lower bound (x_max − x_min) / 1000000; the attempt is accepted when
/// s >= 1 or when the shrunk h is at most (x_max − x_min) / 999999. An
/// accepted attempt with s >= 1 lets h grow: doubled for s >= 2, times s
/// below. Bounds are computed in extended precision; h stays a Real6 value.
inline StepControl ControlStep(long double s,
                               long double h,
                               const IntegrationInput& input) {
  using detail::R;
  if (s < 1.0L) {
    h = s > 0.5L ? R(s * h) : R(h / 2.0L);
  }
  const long double lower_bound = (input.x_max - input.x_min) / 1000000.0L;
  if (h < lower_bound) {
    h = R(lower_bound);
  }
  if (s >= 1.0L) {
    if (s >= 2.0L) {
      h = R(2.0L * h);
    } else {
      h = R(s * h);
    }
    return {true, h};
  }
  return {h <= (input.x_max - input.x_min) / 999999.0L, h};
}

/// Runs attempts from (state.x, state.y) until one is accepted (see
/// ControlStep), updating the pass's step size `h` in place, then sets
/// y_next := y5 and moves (x, y) to (x_next, y_next). A rejected attempt
/// changes only x_next and h. The last step is not shortened to end at
/// x_max. Raises real::Fault::StepTooSmall when an accepted step would leave
/// x unchanged (the x range is so narrow compared with the magnitude of x
/// that x + h rounds back to x), which would otherwise repeat for ever;
/// (x, y) then stay put. Returns the step size of the accepted attempt.
template <typename F>
long double NextPoint(F&& f,
                      const IntegrationInput& input,
                      SolverState& state,
                      long double& h) {
  for (;;) {
    const long double taken = h;
    const StepAttempt attempt = RkStep(f, state, h, input.accuracy);
    const StepControl control = ControlStep(attempt.s, h, input);
    h = control.h;
    if (control.accepted) {
      if (state.x_next == state.x) {
        real::RaiseFault(real::Fault::StepTooSmall);
      }
      state.y_next = attempt.y5;
      state.x = state.x_next;
      state.y = state.y_next;
      return taken;
    }
  }
}

}  // namespace solver
