#include <cmath>
#include <cstring>

#include "formula/code_field.h"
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
inline long double Divide(long double a, long double b) {
  if (b == 0.0L) {
    real::RaiseFault(a == 0.0L ? real::kFaultInvalidOperation
                               : real::kFaultDivisionByZero);
  }
  return real::RoundToReal6(a / b);
}

inline void RequireNonNegative(long double v) {
  if (v < 0.0L) {
    real::RaiseFault(real::kFaultInvalidOperation);
  }
}

inline void RequirePositive(long double v) {
  if (v <= 0.0L) {
    real::RaiseFault(real::kFaultInvalidOperation);
  }
}

}  // namespace

long double EvaluateFormula(const CodeField& code,
                            long double x,
                            long double y) {
  // Place 0 is never written; values occupy places 1 and up. The stack holds
  // only values a Real6 holds, and never -0 (a Real6 has no negative zero):
  // Neg and Int below add 0 to turn a -0 into +0.
  long double stack[kEvaluationStackSize + 1];
  stack[1] = 0.0L;
  int s = 0;
  const std::uint8_t* p = code.code.data();
  for (;;) {
    switch (static_cast<Op>(*p++)) {
      case Op::PushX:
        stack[++s] = x;
        break;
      case Op::PushY:
        stack[++s] = y;
        break;
      case Op::Const:
        stack[++s] = LoadConstant(p);
        p += 6;
        break;
      case Op::Add:
        --s;
        stack[s] = real::RoundToReal6(stack[s] + stack[s + 1]);
        break;
      case Op::Sub:
        --s;
        stack[s] = real::RoundToReal6(stack[s] - stack[s + 1]);
        break;
      case Op::Mul:
        --s;
        stack[s] = real::RoundToReal6(stack[s] * stack[s + 1]);
        break;
      case Op::Div:
        --s;
        stack[s] = Divide(stack[s], stack[s + 1]);
        break;
      case Op::Sin:
        stack[s] = real::RoundToReal6(sinl(stack[s]));
        break;
      case Op::Cos:
        stack[s] = real::RoundToReal6(cosl(stack[s]));
        break;
      case Op::Tan:
        // Sine and cosine stay in extended precision: one rounding only.
        stack[s] = Divide(sinl(stack[s]), cosl(stack[s]));
        break;
      case Op::ArcTan:
        stack[s] = real::RoundToReal6(atanl(stack[s]));
        break;
      case Op::Exp:
        // expl gives +inf beyond the extended range; the store raises 205
        // for it as for any finite value above the Real6 range.
        stack[s] = real::RoundToReal6(expl(stack[s]));
        break;
      case Op::Ln:
        RequirePositive(stack[s]);
        stack[s] = real::RoundToReal6(logl(stack[s]));
        break;
      case Op::Log:
        RequirePositive(stack[s]);
        stack[s] = real::RoundToReal6(logl(stack[s]) / logl(10.0L));
        break;
      case Op::Sqr:
        stack[s] = real::RoundToReal6(stack[s] * stack[s]);
        break;
      case Op::Sqrt:
        RequireNonNegative(stack[s]);
        stack[s] = real::RoundToReal6(sqrtl(stack[s]));
        break;
      case Op::Frac:
        // Exact: the fractional part of a Real6 value is a Real6 value.
        stack[s] = stack[s] - truncl(stack[s]);
        break;
      case Op::Int:
        stack[s] = truncl(stack[s]) + 0.0L;
        break;
      case Op::Abs:
        stack[s] = fabsl(stack[s]);
        break;
      case Op::Neg:
        stack[s] = 0.0L - stack[s];
        break;
      default:
        return stack[1];
    }
  }
}

}  // namespace formula
