#pragma once

// The right-hand sides F(x, p) of a system as functions of the state x and
// one of its parameters p, with the exact derivatives by both: the
// parameter is compiled as one more variable (whose own equation is 0), so
// that the dual numbers that give ∂F/∂x give ∂F/∂p too.

#include <complex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "compute/system_field.h"
#include "model/ode_problem.h"

namespace compute {

/// A point u = (x, p) of the continuation: the n values of the state, then
/// the parameter.
using ContinuationPoint = std::vector<double>;

class ParameterField {
 public:
  /// Compiles `problem` with its parameter `parameter` (which it must name)
  /// made an unknown; the first compile error otherwise. The field then
  /// reads `compiled`, which must outlive it.
  static std::optional<ProblemCompileError> Compile(
      const model::OdeProblem& problem,
      std::string_view parameter,
      CompiledSystem& compiled);

  /// `compiled` from Compile; `t` is the time the formulas see.
  ParameterField(const CompiledSystem& compiled, double t);

  /// n, the number of state variables.
  int Dimension() const { return n_; }

  /// F at u (n + 1 values) into `f` (n values). Throws
  /// real::ArithmeticFault where a formula faults; a value that is not
  /// finite counts as a fault too.
  void Evaluate(std::span<const double> u, std::span<double> f);

  /// [F_x | F_p] at u, row-major into `jacobian` (n × (n + 1) values),
  /// exact. Throws as Evaluate.
  void Jacobian(std::span<const double> u, std::span<double> jacobian);

  /// F_x alone at u (n × n values, row-major). Throws as Evaluate.
  void StateJacobian(std::span<const double> u, std::span<double> jacobian);

  /// The eigenvalues of F_x at u, in rising order of the real part.
  /// Throws as Evaluate.
  std::vector<std::complex<double>> Eigenvalues(std::span<const double> u);

 private:
  SystemField field_;
  int n_;
  double t_;
  std::vector<double> square_;  // (n + 1)² Jacobian of the extended field
  std::vector<double> dfdt_;
  std::vector<double> extended_;  // F of the extended field (n + 1 values)
};

/// The equilibrium of F(·, p) Newton's method reaches from x0 (n values),
/// with a halving line search on |F|: nothing when it faults everywhere,
/// stalls or does not settle within 50 steps.
std::optional<std::vector<double>> EquilibriumAt(ParameterField& field,
                                                 std::span<const double> x0,
                                                 double p);

}  // namespace compute
