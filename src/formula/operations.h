#pragma once

// The operations of the evaluators, shared by the plain one
// (EvaluateFormula, EvaluateSystemFormula) and the dual-number one
// (EvaluateSystemDual), so that every value they produce is rounded and
// faults in exactly the same way.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace formula::detail {

inline long double LoadConstant(const std::uint8_t* bytes) {
  real::Real6 number;
  std::memcpy(number.bytes.data(), bytes, number.bytes.size());
  return real::LoadReal6(number);
}

// The x87 exceptions are masked, so every fault of the table is checked
// before the operation instead of being trapped.
[[gnu::always_inline]] inline long double Divide(long double a, long double b) {
  if (b == 0.0L) {
    real::RaiseFault(a == 0.0L ? real::Fault::InvalidOperation
                               : real::Fault::DivisionByZero);
  }
  return real::RoundToReal6(a / b);
}

// The value truncated toward zero, as truncl gives it but without switching
// the x87 rounding mode (fldcw and frndint cost more than the whole rest of
// an evaluation). A Real6 value converts to double exactly, and SSE's
// truncating conversion to a 64-bit integer does the rest; a value of 2^52
// or more is an integer already. Only a value that is not a double (never
// one the evaluator holds) goes to truncl. The result may differ from
// truncl's in the sign of a zero, which the callers remove.
inline long double Truncate(long double v) {
  const double d = static_cast<double>(v);
  if (static_cast<long double>(d) != v) [[unlikely]] {
    return truncl(v);
  }
  if (!(std::fabs(d) < 4503599627370496.0)) {  // 2^52, or not finite
    return v;
  }
  return static_cast<double>(static_cast<std::int64_t>(d));
}

inline void RequireNonNegative(long double v) {
  if (v < 0.0L) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
}

inline void RequirePositive(long double v) {
  if (v <= 0.0L) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
}

// The functions Sin .. Abs and Neg on a Real6 value v, rounded; each raises
// its fault before it computes.
inline long double SinOf(long double v) {
  return real::RoundToReal6(sinl(v));
}
inline long double CosOf(long double v) {
  return real::RoundToReal6(cosl(v));
}
// Sine and cosine stay in extended precision: one rounding only.
inline long double TanOf(long double v) {
  return Divide(sinl(v), cosl(v));
}
inline long double ArcTanOf(long double v) {
  return real::RoundToReal6(atanl(v));
}
// expl gives +inf beyond the extended range; the store raises 205 for it as
// for any finite value above the Real6 range.
inline long double ExpOf(long double v) {
  return real::RoundToReal6(expl(v));
}
// Ln and Log expect RequirePositive(v) done (the evaluator checks before it
// looks into its cache).
inline long double LnOf(long double v) {
  return real::RoundToReal6(logl(v));
}
inline long double LogOf(long double v) {
  return real::RoundToReal6(logl(v) / logl(10.0L));
}
inline long double SqrOf(long double v) {
  return real::RoundToReal6(v * v);
}
inline long double SqrtOf(long double v) {
  RequireNonNegative(v);
  return real::RoundToReal6(sqrtl(v));
}
// Exact: the fractional part of a Real6 value is a Real6 value.
inline long double FracOf(long double v) {
  return v - Truncate(v);
}
// + 0 turns a -0 into 0 (a Real6 has no negative zero).
inline long double IntOf(long double v) {
  return Truncate(v) + 0.0L;
}
inline long double AbsOf(long double v) {
  return fabsl(v);
}
inline long double NegOf(long double v) {
  return 0.0L - v;
}

}  // namespace formula::detail
