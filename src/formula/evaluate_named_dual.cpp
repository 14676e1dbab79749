// EvaluateNamedFormulaDual: the code of a named formula run on dual
// numbers, a value with its gradient by the n variables and t.

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "formula/named_formula.h"
#include "formula/named_operations.h"

namespace formula {
namespace {

namespace ops = detail::binary64;

constexpr std::size_t kMaxComponents = kMaxDualVariables + 1;

// The evaluation stack: values, and beside each its gradient of m
// components (∂/∂variables, then ∂/∂t). Only the rows in use are touched.
class DualStack {
 public:
  explicit DualStack(int m) : m_(m) {}

  int size() const { return size_; }
  double& value(int i) { return values_[i]; }
  double* gradient(int i) { return gradients_[i]; }

  // Pushes `v` with a zero gradient and returns the gradient to fill.
  double* Push(double v) {
    values_[size_] = v;
    double* g = gradients_[size_++];
    for (int j = 0; j < m_; ++j) {
      g[j] = 0.0;
    }
    return g;
  }

  // The top value's gradient times `slope` (the chain rule), and its value
  // replaced by `v`.
  void Chain(double v, double slope) {
    values_[size_ - 1] = v;
    double* g = gradients_[size_ - 1];
    for (int j = 0; j < m_; ++j) {
      g[j] *= slope;
    }
  }

  // The top value `v` with gradient 0 (frac, int, sign).
  void Flat(double v) {
    Pop();
    Push(v);
  }

  // The two topmost values become `v` with gradient da·(a's) + db·(b's).
  void Combine(double v, double da, double db) {
    --size_;
    double* ga = gradients_[size_ - 1];
    const double* gb = gradients_[size_];
    for (int j = 0; j < m_; ++j) {
      ga[j] = da * ga[j] + db * gb[j];
    }
    values_[size_ - 1] = v;
  }

  // The two topmost values become the second (b) or stay the first (a).
  void Choose(bool second) {
    --size_;
    if (second) {
      values_[size_ - 1] = values_[size_];
      for (int j = 0; j < m_; ++j) {
        gradients_[size_ - 1][j] = gradients_[size_][j];
      }
    }
  }

  void Pop() { --size_; }

 private:
  int m_;
  int size_ = 0;
  double values_[kEvaluationStackSize];
  double gradients_[kEvaluationStackSize][kMaxComponents];
};

// The operations of two operands a (below) and b (top).
void Binary(Op op, DualStack& stack) {
  const int top = stack.size() - 1;
  const double a = stack.value(top - 1);
  const double b = stack.value(top);
  switch (op) {
    case Op::Add:
      return stack.Combine(ops::Add(a, b), 1.0, 1.0);
    case Op::Sub:
      return stack.Combine(ops::Sub(a, b), 1.0, -1.0);
    case Op::Mul:
      return stack.Combine(ops::Mul(a, b), b, a);
    case Op::Div: {
      const double q = ops::Divide(a, b);
      return stack.Combine(q, 1.0 / b, -q / b);
    }
    case Op::Pow: {
      const double r = ops::Pow(a, b);
      if (a == 0.0) {  // b > 0: the slope by a is 0, 1 or infinite
        const double da = b > 1.0    ? 0.0
                          : b == 1.0 ? 1.0
                                     : std::numeric_limits<double>::infinity();
        return stack.Combine(r, da, 0.0);
      }
      return stack.Combine(r, b * r / a, r * std::log(a));
    }
    case Op::Min:
      return stack.Choose(ops::MinIsSecond(a, b));
    default:  // Op::Max
      return stack.Choose(ops::MaxIsSecond(a, b));
  }
}

// The functions of the top value v.
void Unary(Op op, const std::uint8_t* operand, DualStack& stack) {
  const double v = stack.value(stack.size() - 1);
  switch (op) {
    case Op::Neg:
      return stack.Chain(-v, -1.0);
    case Op::PowInt: {
      const int n = ops::LoadExponent(operand);
      const double r = ops::PowInt(v, n);
      return stack.Chain(r, n == 0 ? 0.0 : n * std::pow(v, n - 1));
    }
    case Op::Sin:
      return stack.Chain(std::sin(v), std::cos(v));
    case Op::Cos:
      return stack.Chain(std::cos(v), -std::sin(v));
    case Op::Tan: {
      const double r = ops::TanOf(v);
      return stack.Chain(r, 1.0 + r * r);
    }
    case Op::ArcTan:
      return stack.Chain(std::atan(v), 1.0 / (1.0 + v * v));
    case Op::Exp: {
      const double r = ops::ExpOf(v);
      return stack.Chain(r, r);
    }
    case Op::Ln:
      return stack.Chain(ops::LnOf(v), 1.0 / v);
    case Op::Log:
      return stack.Chain(ops::LogOf(v), 1.0 / (v * std::numbers::ln10));
    case Op::Sqr:
      return stack.Chain(ops::SqrOf(v), 2.0 * v);
    case Op::Sqrt: {
      const double r = ops::SqrtOf(v);
      return stack.Chain(r, 0.5 / r);
    }
    case Op::Frac:
      return stack.Flat(ops::FracOf(v));
    case Op::Int:
      return stack.Flat(ops::IntOf(v));
    case Op::Sign:
      return stack.Flat(ops::SignOf(v));
    case Op::Abs:
      return stack.Chain(std::fabs(v), ops::SignOf(v));
    case Op::Sinh:
      return stack.Chain(ops::SinhOf(v), std::cosh(v));
    case Op::Cosh:
      return stack.Chain(ops::CoshOf(v), std::sinh(v));
    case Op::Tanh: {
      const double r = std::tanh(v);
      return stack.Chain(r, 1.0 - r * r);
    }
    case Op::ArcSin:
      return stack.Chain(ops::ArcSinOf(v), 1.0 / std::sqrt(1.0 - v * v));
    default:  // Op::ArcCos
      return stack.Chain(ops::ArcCosOf(v), -1.0 / std::sqrt(1.0 - v * v));
  }
}

}  // namespace

double EvaluateNamedFormulaDual(const CodeField& code,
                                const NamedValues& values,
                                const NamedGradients& given,
                                std::span<double> gradient,
                                double& d_dt) {
  const std::size_t n = values.variables.size();
  assert(gradient.size() == n && n <= kMaxDualVariables);
  assert(given.definition_gradients.size() >=
         values.definitions.size() * (n + 1));
  const int m = static_cast<int>(n) + 1;
  DualStack stack(m);
  const std::uint8_t* p = code.code.data();
  for (;;) {
    const Op op = static_cast<Op>(*p++);
    switch (op) {
      case Op::PushVariable:
        stack.Push(values.variables[*p])[*p] = 1.0;
        ++p;
        break;
      case Op::PushParameter:
        stack.Push(values.parameters[*p++]);
        break;
      case Op::PushDefinition: {
        const double* row = &given.definition_gradients[*p * m];
        double* g = stack.Push(values.definitions[*p++]);
        for (int j = 0; j < m; ++j) {
          g[j] = row[j];
        }
        break;
      }
      case Op::PushT:
        stack.Push(values.t)[m - 1] = 1.0;
        break;
      case Op::ConstDouble:
        stack.Push(ops::LoadDouble(p));
        p += 8;
        break;
      case Op::Add:
      case Op::Sub:
      case Op::Mul:
      case Op::Div:
      case Op::Pow:
      case Op::Min:
      case Op::Max:
        Binary(op, stack);
        break;
      case Op::PowInt:
        Unary(op, p, stack);
        p += 2;
        break;
      case Op::End: {
        const double* g = stack.gradient(0);
        for (std::size_t j = 0; j < n; ++j) {
          gradient[j] = g[j];
        }
        d_dt = g[n];
        return stack.value(0);
      }
      default:
        Unary(op, p, stack);
    }
  }
}

}  // namespace formula
