#pragma once

// The right-hand side of n first-order equations y' = f(t, y) in binary64,
// as every method of the engine sees it.

#include <span>
#include <vector>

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
  /// only. The default forms both by forward differences of Evaluate (n + 2
  /// evaluations) with the increment sqrt(eps) · max(|y_j|, 1) for y_j and
  /// sqrt(eps) · max(|t|, 1) for t, each rounded so that it is exact: the
  /// entries are then good to about sqrt(eps) ≈ 1.5e-8 relative. Its first
  /// call sizes a work array of 3n values in the system; later calls of the
  /// same dimension allocate nothing. A system with exact derivatives (dual
  /// numbers) overrides it. Throws as Evaluate.
  virtual void Jacobian(double t,
                        std::span<const double> y,
                        std::span<double> jacobian,
                        std::span<double> dfdt);

 private:
  std::vector<double> difference_work_;  // f(t, y), the shifted y, f there
};

}  // namespace solver
