#pragma once

// The binary64 operations of named formulas, shared by the plain evaluator
// (EvaluateNamedFormula) and the dual-number one, so that both compute
// every value and raise every fault in exactly the same way. Each one
// checks its domain before it computes and its result after: with finite
// operands a result is finite or a fault.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "real/arithmetic_fault.h"

namespace formula::detail::binary64 {

// Operands in the code, in the host's byte order (see code_field.h).
inline double LoadDouble(const std::uint8_t* bytes) {
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline int LoadExponent(const std::uint8_t* bytes) {
  std::int16_t n;
  std::memcpy(&n, bytes, sizeof n);
  return n;
}

[[gnu::always_inline]] inline double Finite(double r) {
  if (std::isinf(r)) [[unlikely]] {
    real::RaiseFault(real::Fault::Overflow);
  }
  return r;
}

[[noreturn]] inline void Invalid() {
  real::RaiseFault(real::Fault::InvalidOperation);
}

[[gnu::always_inline]] inline double Add(double a, double b) {
  return Finite(a + b);
}
[[gnu::always_inline]] inline double Sub(double a, double b) {
  return Finite(a - b);
}
[[gnu::always_inline]] inline double Mul(double a, double b) {
  return Finite(a * b);
}
[[gnu::always_inline]] inline double Divide(double a, double b) {
  if (b == 0.0) [[unlikely]] {
    real::RaiseFault(a == 0.0 ? real::Fault::InvalidOperation
                              : real::Fault::DivisionByZero);
  }
  return Finite(a / b);
}

// a ^ b for an exponent not known to be an integer: defined for a > 0, and
// for a = 0 when b > 0.
inline double Pow(double a, double b) {
  if (a > 0.0) {
    return Finite(std::pow(a, b));
  }
  if (a == 0.0 && b > 0.0) {
    return 0.0;
  }
  Invalid();
}

// x ^ n as ((x * x) * x) ..., n factors from the left (so that x^3 has the
// bits of x*x*x); 1 / x^|n| for n < 0. A product that overflows stays
// infinite, so one check at the end catches what Mul would at each step.
inline double PowInt(double x, int n) {
  const int count = n < 0 ? -n : n;
  double r = 1.0;
  for (int i = 0; i < count; ++i) {
    r *= x;
  }
  r = Finite(r);
  return n < 0 ? Divide(1.0, r) : r;
}

inline double TanOf(double v) {
  return Finite(std::tan(v));
}
inline double ExpOf(double v) {
  return Finite(std::exp(v));
}
inline double LnOf(double v) {
  if (!(v > 0.0)) {
    Invalid();
  }
  return std::log(v);
}
inline double LogOf(double v) {
  if (!(v > 0.0)) {
    Invalid();
  }
  return std::log10(v);
}
inline double SqrOf(double v) {
  return Finite(v * v);
}
inline double SqrtOf(double v) {
  if (v < 0.0) {
    Invalid();
  }
  return std::sqrt(v);
}
// Exact in binary64; the sign is the argument's (frac(-2.5) = -0.5).
inline double FracOf(double v) {
  return v - std::trunc(v);
}
// + 0 turns the -0 of int(-0.5) into 0.
inline double IntOf(double v) {
  return std::trunc(v) + 0.0;
}
inline double SinhOf(double v) {
  return Finite(std::sinh(v));
}
inline double CoshOf(double v) {
  return Finite(std::cosh(v));
}
inline double ArcSinOf(double v) {
  if (!(std::fabs(v) <= 1.0)) {
    Invalid();
  }
  return std::asin(v);
}
inline double ArcCosOf(double v) {
  if (!(std::fabs(v) <= 1.0)) {
    Invalid();
  }
  return std::acos(v);
}
inline double SignOf(double v) {
  return v > 0.0 ? 1.0 : v < 0.0 ? -1.0 : 0.0;
}
// Whether min(a, b) and max(a, b) are b; on a tie they are a.
inline bool MinIsSecond(double a, double b) {
  return b < a;
}
inline bool MaxIsSecond(double a, double b) {
  return a < b;
}

}  // namespace formula::detail::binary64
