/*
 * Runs compiled code on a stack of DualValue, so one pass gives the value and both partial
 * derivatives. EvaluateSystemDual seeds x and y with derivative 1 by themselves, then hands binary
 * opcodes to Combine and the others to Apply. Values go through the same operations and Real6
 * rounding as in the plain evaluator.
 */
#include "formula/evaluate_dual.h"

#include <cmath>

#include "formula/operations.h"
#include "real/real6.h"

namespace formula {
namespace {

using detail::Divide;

// The chain rule for a function with value `value` and derivative `slope`
// at a's value.
DualValue Chain(const DualValue& a, long double value, long double slope) {
  // One slope scales both partials. For sqr(x) at x = 3 the slope is 6, so {3, 1, 0} becomes {9,
  // 6, 0}.
  return {value, slope * a.d_dx, slope * a.d_dy};
}

DualValue Combine(Op op, const DualValue& a, const DualValue& b) {
  switch (op) {
    case Op::Add:
      return {real::RoundToReal6(a.value + b.value), a.d_dx + b.d_dx,
              a.d_dy + b.d_dy};
    case Op::Sub:
      return {real::RoundToReal6(a.value - b.value), a.d_dx - b.d_dx,
              a.d_dy - b.d_dy};
    case Op::Mul:
      return {real::RoundToReal6(a.value * b.value),
              a.d_dx * b.value + a.value * b.d_dx,
              a.d_dy * b.value + a.value * b.d_dy};
    // Div. Divide comes first so that a zero divisor throws before anything is divided by b2. For
    // x/y at (6, 2) the partials are (1*2 - 6*0)/4 = 0.5 and (0*2 - 6*1)/4 = -1.5.
    default: {
      const long double q = Divide(a.value, b.value);
      const long double b2 = b.value * b.value;
      return {q, (a.d_dx * b.value - a.value * b.d_dx) / b2,
              (a.d_dy * b.value - a.value * b.d_dy) / b2};
    }
  }
}

// fn(a) for the one-argument opcodes Sin .. Neg.
DualValue Apply(Op op, const DualValue& a) {
  const long double v = a.value;
  switch (op) {
    case Op::Sin:
      return Chain(a, detail::SinOf(v), cosl(v));
    case Op::Cos:
      return Chain(a, detail::CosOf(v), -sinl(v));
    case Op::Tan: {
      // TanOf faults on a cosine of exactly 0, so it has to run before the division by c * c.
      const long double value = detail::TanOf(v);
      const long double c = cosl(v);
      return Chain(a, value, 1.0L / (c * c));
    }
    case Op::ArcTan:
      return Chain(a, detail::ArcTanOf(v), 1.0L / (1.0L + v * v));
    case Op::Exp:
      return Chain(a, detail::ExpOf(v), expl(v));
    case Op::Ln:
      detail::RequirePositive(v);
      return Chain(a, detail::LnOf(v), 1.0L / v);
    case Op::Log:
      detail::RequirePositive(v);
      return Chain(a, detail::LogOf(v), 1.0L / (v * logl(10.0L)));
    case Op::Sqr:
      return Chain(a, detail::SqrOf(v), 2.0L * v);
    case Op::Sqrt: {
      const long double value = detail::SqrtOf(v);
      // A negative v has already thrown in SqrtOf; v = 0 passes and makes the slope infinite.
      return Chain(a, value, 0.5L / sqrtl(v));
    }
    case Op::Frac:
      return {detail::FracOf(v), 0.0L, 0.0L};
    case Op::Int:
      return {detail::IntOf(v), 0.0L, 0.0L};
    case Op::Abs:
      return Chain(a, detail::AbsOf(v),
                   v > 0.0L   ? 1.0L
                   : v < 0.0L ? -1.0L
                              : 0.0L);
    default:
      return Chain(a, detail::NegOf(v), -1.0L);
  }
}

}  // namespace

DualValue EvaluateSystemDual(const CodeField& code,
                             long double t,
                             long double x,
                             long double y) {
  // `size` counts the places in use and is not checked against the array, so the code must keep
  // within kEvaluationStackSize.
  DualValue stack[kEvaluationStackSize];
  int size = 0;
  const std::uint8_t* p = code.code.data();
  for (;;) {
    const Op op = static_cast<Op>(*p++);
    switch (op) {
      case Op::PushX:
        stack[size++] = {x, 1.0L, 0.0L};
        break;
      case Op::PushY:
        stack[size++] = {y, 0.0L, 1.0L};
        break;
      case Op::PushT:
        // t does not depend on x or y, hence two zero partials.
        stack[size++] = {t, 0.0L, 0.0L};
        break;
      case Op::Const:
        stack[size++] = {detail::LoadConstant(p), 0.0L, 0.0L};
        // Skips the constant's six bytes, so that the next read finds an opcode.
        p += 6;
        break;
      case Op::Add:
      case Op::Sub:
      case Op::Mul:
      case Op::Div:
        // Now stack[size] is the right operand and stack[size - 1] the left one, an order that Sub
        // and Div depend on.
        --size;
        stack[size - 1] = Combine(op, stack[size - 1], stack[size]);
        break;
      case Op::End:
        return stack[0];
      default:
        stack[size - 1] = Apply(op, stack[size - 1]);
    }
  }
}

}  // namespace formula
