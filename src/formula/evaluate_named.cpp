// EvaluateNamedFormula: the code of a named formula run in binary64.

#include <cstdint>

#include "formula/named_formula.h"
#include "formula/named_operations.h"

namespace formula {
namespace {

namespace ops = detail::binary64;

inline bool IsBinary(std::uint8_t op) {
  return static_cast<unsigned>(op - static_cast<std::uint8_t>(Op::Add)) <=
         static_cast<unsigned>(Op::Div) - static_cast<unsigned>(Op::Add);
}

// a op b for the binary opcodes Add .. Div.
[[gnu::always_inline]] inline double Combine(Op op, double a, double b) {
  switch (op) {
    case Op::Add:
      return ops::Add(a, b);
    case Op::Sub:
      return ops::Sub(a, b);
    case Op::Mul:
      return ops::Mul(a, b);
    default:
      return ops::Divide(a, b);
  }
}

}  // namespace

double EvaluateNamedFormula(const CodeField& code, const NamedValues& values) {
  const double* const variables = values.variables.data();
  const double* const parameters = values.parameters.data();
  const double* const definitions = values.definitions.data();
  // The topmost value lives in `top`, the ones below it in places 1..s of
  // `below` (the first push puts the empty stack's `top` into place 0).
  double below[kEvaluationStackSize + 1];
  double top = 0.0;
  int s = -1;
  const std::uint8_t* p = code.code.data();
  // A push directly followed by a binary operator (x*y, 2*x, y/3...)
  // combines the top with the operand at once: the same operation on the
  // same values, without the round trip through the stack.
  const auto push = [&](double value) {
    if (IsBinary(*p)) {
      top = Combine(static_cast<Op>(*p++), top, value);
      return;
    }
    below[++s] = top;
    top = value;
  };
  for (;;) {
    switch (static_cast<Op>(*p++)) {
      case Op::PushVariable:
        p += 1;
        push(variables[p[-1]]);
        break;
      case Op::PushParameter:
        p += 1;
        push(parameters[p[-1]]);
        break;
      case Op::PushDefinition:
        p += 1;
        push(definitions[p[-1]]);
        break;
      case Op::PushT:
        push(values.t);
        break;
      case Op::ConstDouble:
        p += 8;
        push(ops::LoadDouble(p - 8));
        break;
      case Op::Add:
        top = ops::Add(below[s--], top);
        break;
      case Op::Sub:
        top = ops::Sub(below[s--], top);
        break;
      case Op::Mul:
        top = ops::Mul(below[s--], top);
        break;
      case Op::Div:
        top = ops::Divide(below[s--], top);
        break;
      case Op::Pow:
        top = ops::Pow(below[s--], top);
        break;
      case Op::Min:
        top = ops::MinIsSecond(below[s], top) ? top : below[s];
        --s;
        break;
      case Op::Max:
        top = ops::MaxIsSecond(below[s], top) ? top : below[s];
        --s;
        break;
      case Op::PowInt: {
        const int n = ops::LoadExponent(p);
        p += 2;
        top = n == 2 ? ops::Mul(top, top) : ops::PowInt(top, n);
        break;
      }
      case Op::Neg:
        top = -top;
        break;
      case Op::Sin:
        top = std::sin(top);
        break;
      case Op::Cos:
        top = std::cos(top);
        break;
      case Op::Tan:
        top = ops::TanOf(top);
        break;
      case Op::ArcTan:
        top = std::atan(top);
        break;
      case Op::Exp:
        top = ops::ExpOf(top);
        break;
      case Op::Ln:
        top = ops::LnOf(top);
        break;
      case Op::Log:
        top = ops::LogOf(top);
        break;
      case Op::Sqr:
        top = ops::SqrOf(top);
        break;
      case Op::Sqrt:
        top = ops::SqrtOf(top);
        break;
      case Op::Frac:
        top = ops::FracOf(top);
        break;
      case Op::Int:
        top = ops::IntOf(top);
        break;
      case Op::Abs:
        top = std::fabs(top);
        break;
      case Op::Sinh:
        top = ops::SinhOf(top);
        break;
      case Op::Cosh:
        top = ops::CoshOf(top);
        break;
      case Op::Tanh:
        top = std::tanh(top);
        break;
      case Op::ArcSin:
        top = ops::ArcSinOf(top);
        break;
      case Op::ArcCos:
        top = ops::ArcCosOf(top);
        break;
      case Op::Sign:
        top = ops::SignOf(top);
        break;
      default:  // Op::End: a compiled formula leaves exactly one value
        return top;
    }
  }
}

}  // namespace formula
