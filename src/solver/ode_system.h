#pragma once

// The right-hand side of n first-order equations y' = f(t, y) in binary64,
// as every method of the engine sees it.

#include <span>

namespace solver {

/// At most this many equations in one problem. The engine itself takes any
/// dimension (variational equations ride along as extra components).
inline constexpr int kMaxEquations = 10;

/// f of y' = f(t, y) with n components.
class OdeSystem {
 public:
  virtual ~OdeSystem() = default;

  /// The number of components n (>= 1).
  virtual int Dimension() const = 0;

  /// Writes f(t, y) into `dydt` (both of Dimension() values). Throws
  /// real::ArithmeticFault where f is undefined (a logarithm of a negative
  /// number, a division by zero); a value that is not finite is returned as
  /// it is, and the engine treats it as a fault of the step.
  virtual void Evaluate(double t,
                        std::span<const double> y,
                        std::span<double> dydt) = 0;

  /// The Jacobian ∂f_i/∂y_j at (t, y), row-major into `jacobian` (n × n
  /// values), and ∂f/∂t into `dfdt` (n values). Used by implicit methods
  /// only. The default forms both by forward differences of Evaluate
  /// (n + 2 calls, increments sqrt(eps)·max(|y_j|, 1e-5) and
  /// sqrt(eps)·max(|t|, 1); it allocates only for n > kMaxEquations);
  /// a system with exact derivatives (dual numbers) overrides it. Throws as
  /// Evaluate.
  virtual void Jacobian(double t,
                        std::span<const double> y,
                        std::span<double> jacobian,
                        std::span<double> dfdt);
};

}  // namespace solver
