#include "formula/evaluate_formula.h"

#include <cstdint>

#include "formula/operations.h"
#include "real/real6.h"

namespace formula {
namespace {

using detail::Divide;
using detail::LoadConstant;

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
// With kWithT the code may push t (system code); without, Op::PushT ends
// the evaluation like every opcode of 20 or more, and `t` is not used.
template <bool kWithT, typename Arg>
long double Evaluate(const CodeField& code,
                     Arg t,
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
        top = Remembered(cache, Op::Sin, top,
                         [](long double v) { return detail::SinOf(v); });
        break;
      case Op::Cos:
        top = Remembered(cache, Op::Cos, top,
                         [](long double v) { return detail::CosOf(v); });
        break;
      case Op::Tan:
        top = Remembered(cache, Op::Tan, top,
                         [](long double v) { return detail::TanOf(v); });
        break;
      case Op::ArcTan:
        top = Remembered(cache, Op::ArcTan, top,
                         [](long double v) { return detail::ArcTanOf(v); });
        break;
      case Op::Exp:
        top = Remembered(cache, Op::Exp, top,
                         [](long double v) { return detail::ExpOf(v); });
        break;
      case Op::Ln:
        detail::RequirePositive(top);
        top = Remembered(cache, Op::Ln, top,
                         [](long double v) { return detail::LnOf(v); });
        break;
      case Op::Log:
        detail::RequirePositive(top);
        top = Remembered(cache, Op::Log, top,
                         [](long double v) { return detail::LogOf(v); });
        break;
      case Op::Sqr:
        top = detail::SqrOf(top);
        break;
      case Op::Sqrt:
        top = detail::SqrtOf(top);
        break;
      case Op::Frac:
        top = detail::FracOf(top);
        break;
      case Op::Int:
        top = detail::IntOf(top);
        break;
      case Op::Abs:
        top = detail::AbsOf(top);
        break;
      case Op::Neg:
        top = detail::NegOf(top);
        break;
      case Op::PushT:
        if constexpr (kWithT) {
          if (IsBinary(*p)) {
            top = Combine(static_cast<Op>(*p++), top, t);
            break;
          }
          below[++s] = static_cast<double>(top);
          top = t;
          break;
        }
        [[fallthrough]];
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
  return Evaluate<false>(code, 0.0L, x, y, nullptr);
}

long double EvaluateFormulaAt(const CodeField& code,
                              double x,
                              double y,
                              FunctionCache* cache) {
  return Evaluate<false>(code, 0.0, x, y, cache);
}

long double EvaluateSystemFormula(const CodeField& code,
                                  long double t,
                                  long double x,
                                  long double y) {
  return Evaluate<true>(code, t, x, y, nullptr);
}

long double EvaluateSystemFormulaAt(const CodeField& code,
                                    double t,
                                    double x,
                                    double y,
                                    FunctionCache* cache) {
  return Evaluate<true>(code, t, x, y, cache);
}

}  // namespace formula
