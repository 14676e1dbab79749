#include "formula/evaluate_formula.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace formula {
namespace {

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

// a op b for the binary opcodes Add .. Div, rounded.
[[gnu::always_inline]] inline long double Combine(Op op,
                                                  long double a,
                                                  long double b) {
  switch (op) {
    case Op::Add:
      return real::RoundToReal6(a + b);
    case Op::Sub:
      return real::RoundToReal6(a - b);
    case Op::Mul:
      return real::RoundToReal6(a * b);
    default:
      return Divide(a, b);
  }
}

inline bool IsBinary(std::uint8_t op) {
  return static_cast<unsigned>(op - static_cast<std::uint8_t>(Op::Add)) <=
         static_cast<unsigned>(Op::Div) - static_cast<unsigned>(Op::Add);
}

// fn(v), the rounded result of a function, looked up in and left in `cache`
// when there is one (v is then a Real6 value, so exactly a double).
template <typename Fn>
inline long double Remembered(FunctionCache* cache,
                              Op op,
                              long double v,
                              Fn fn) {
  if (cache == nullptr) {
    return fn(v);
  }
  const double argument = static_cast<double>(v);
  double result;
  if (cache->Find(op, argument, result)) {
    return result;
  }
  const long double value = fn(v);
  cache->Remember(op, argument, static_cast<double>(value));
  return value;
}

// The evaluation loop, for x and y given as long double or as double. A
// cache is only passed with doubles, whose stack holds Real6 values only.
template <typename Arg>
long double Evaluate(const CodeField& code,
                     Arg x,
                     Arg y,
                     FunctionCache* cache) {
  // The topmost value lives in `top`, the ones below it in places 1..s of
  // `below` (place 0 is never written). Every value is one a Real6 holds, and
  // never -0 (a Real6 has no negative zero): Neg and Int avoid producing it.
  // A Real6 value is exactly a double, and doubles move to and from memory
  // far more cheaply than extended values.
  double below[kEvaluationStackSize + 1];
  long double top = 0.0L;
  int s = -1;  // places in use below the top; -1 while the stack is empty
  const std::uint8_t* p = code.code.data();
  for (;;) {
    switch (static_cast<Op>(*p++)) {
      // A push directly followed by a binary operator (x*y, 2*x, y/3...)
      // combines the top with the operand at once: the same operation on the
      // same values, without the round trip through the stack.
      case Op::PushX:
        if (IsBinary(*p)) {
          top = Combine(static_cast<Op>(*p++), top, x);
          break;
        }
        below[++s] = static_cast<double>(top);
        top = x;
        break;
      case Op::PushY:
        if (IsBinary(*p)) {
          top = Combine(static_cast<Op>(*p++), top, y);
          break;
        }
        below[++s] = static_cast<double>(top);
        top = y;
        break;
      case Op::Const:
        if (IsBinary(p[6])) {
          top = Combine(static_cast<Op>(p[6]), top, LoadConstant(p));
          p += 7;
          break;
        }
        below[++s] = static_cast<double>(top);
        top = LoadConstant(p);
        p += 6;
        break;
      case Op::Add:
        top = real::RoundToReal6(below[s--] + top);
        break;
      case Op::Sub:
        top = real::RoundToReal6(below[s--] - top);
        break;
      case Op::Mul:
        top = real::RoundToReal6(below[s--] * top);
        break;
      case Op::Div:
        top = Divide(below[s--], top);
        break;
      case Op::Sin:
        top = Remembered(cache, Op::Sin, top, [](long double v) {
          return real::RoundToReal6(sinl(v));
        });
        break;
      case Op::Cos:
        top = Remembered(cache, Op::Cos, top, [](long double v) {
          return real::RoundToReal6(cosl(v));
        });
        break;
      case Op::Tan:
        // Sine and cosine stay in extended precision: one rounding only.
        top = Remembered(cache, Op::Tan, top, [](long double v) {
          return Divide(sinl(v), cosl(v));
        });
        break;
      case Op::ArcTan:
        top = Remembered(cache, Op::ArcTan, top, [](long double v) {
          return real::RoundToReal6(atanl(v));
        });
        break;
      case Op::Exp:
        // expl gives +inf beyond the extended range; the store raises 205
        // for it as for any finite value above the Real6 range.
        top = Remembered(cache, Op::Exp, top, [](long double v) {
          return real::RoundToReal6(expl(v));
        });
        break;
      case Op::Ln:
        RequirePositive(top);
        top = Remembered(cache, Op::Ln, top, [](long double v) {
          return real::RoundToReal6(logl(v));
        });
        break;
      case Op::Log:
        RequirePositive(top);
        top = Remembered(cache, Op::Log, top, [](long double v) {
          return real::RoundToReal6(logl(v) / logl(10.0L));
        });
        break;
      case Op::Sqr:
        top = real::RoundToReal6(top * top);
        break;
      case Op::Sqrt:
        RequireNonNegative(top);
        top = real::RoundToReal6(sqrtl(top));
        break;
      case Op::Frac:
        // Exact: the fractional part of a Real6 value is a Real6 value.
        top = top - Truncate(top);
        break;
      case Op::Int:
        top = Truncate(top) + 0.0L;
        break;
      case Op::Abs:
        top = fabsl(top);
        break;
      case Op::Neg:
        top = 0.0L - top;
        break;
      default:
        // The value at the bottom of the stack: the only one that a
        // compiled formula leaves.
        return s <= 0 ? top : below[1];
    }
  }
}

}  // namespace

long double EvaluateFormula(const CodeField& code,
                            long double x,
                            long double y) {
  return Evaluate(code, x, y, nullptr);
}

long double EvaluateFormulaAt(const CodeField& code,
                              double x,
                              double y,
                              FunctionCache* cache) {
  return Evaluate(code, x, y, cache);
}

}  // namespace formula
