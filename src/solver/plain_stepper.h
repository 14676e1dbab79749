#pragma once

#include <cmath>

#include "real/real6.h"
#include "solver/integrator.h"

namespace solver {

/// The result of PlainRkStep: where the attempt ends and what it found.
struct PlainAttempt {
  long double x_next = 0.0L;  ///< x + h, a Real6 value
  StepAttempt values;         ///< y4, y5 and the step-size factor s
};

/// England's 4(5) pair written the way its Butcher tableau reads:
///
///   0   |
///   1/2 | 1/2
///   1/2 | 1/4     1/4
///   1   | 0      -1       2
///   2/3 | 7/27   10/27    0        1/27
///   1/5 | 28/625 -125/625 546/625  54/625  -378/625
///   ----+----------------------------------------------------
///   y4  | 1/6     0       4/6      1/6      0        0
///   y5  | 14/336  0       0        35/336   162/336  125/336
///
/// It does the same work as RkStep and gives the same bits: every stage
/// argument, slope, y4, y5 and s is rounded to Real6 as it is formed, and
/// each line below evaluates its formula in extended precision in the same
/// order as RkStep. RkStep is the one the program runs: it keeps its values
/// in doubles and tells the compiler to reload them after each call of f
/// (see stepper_benchmark for what that buys), which makes it harder to
/// read. This one is the reference that a test holds it to.
/// `f` as for RkStep; h may be negative. Raises what RkStep raises.
template <typename F>
PlainAttempt PlainRkStep(F&& f,
                         long double x,
                         long double y,
                         long double h,
                         long double accuracy) {
  using detail::R;
  // f returns Real6 values, so the slopes need no rounding of their own.
  // Formed in RkStep's order, so that a fault is the same one too.
  const long double x_next = R(x + h);
  const long double k1 = f(x, y);
  const long double x_half = R(x + h / 2.0L);
  const long double k2 = f(x_half, R(y + (h * k1) / 2.0L));
  const long double k3 = f(x_half, R(y + ((k1 + k2) * h) / 4.0L));
  const long double k4 = f(x_next, R(y + (-k2 + 2.0L * k3) * h));
  const long double k5 = f(R(x + (h * 2.0L) / 3.0L),
                           R(y + ((7.0L * k1 + 10.0L * k2 + k4) * h) / 27.0L));
  const long double k6 =
      f(R(x + h / 5.0L), R(y + ((28.0L * k1 - 125.0L * k2 + 546.0L * k3 +
                                 54.0L * k4 - 378.0L * k5) *
                                h) /
                                   625.0L));

  PlainAttempt attempt;
  attempt.x_next = x_next;
  StepAttempt& v = attempt.values;
  v.y4 = R(y + ((k1 + 4.0L * k3 + k4) * h) / 6.0L);
  v.y5 = R(y + ((14.0L * k1 + 35.0L * k4 + 162.0L * k5 + 125.0L * k6) * h) /
                   336.0L);
  // s = (h e / |y4 - y5|)^(1/4); 1 when both orders agree exactly.
  v.s = v.y4 == v.y5
            ? 1.0L
            : R(std::sqrt(std::sqrt((h * accuracy) / std::fabs(v.y4 - v.y5))));
  return attempt;
}

}  // namespace solver
