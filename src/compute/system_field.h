#pragma once

// The right-hand sides of a system as the engine's OdeSystem, in binary64,
// and the plane of its first two variables for the phase-plane searches.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formula/code_field.h"
#include "formula/compile_formula.h"
#include "formula/evaluate_dual.h"
#include "formula/named_formula.h"
#include "model/ode_problem.h"
#include "model/value_point.h"
#include "solver/ode_system.h"

namespace compute {

/// The compiled formulas of a problem: one code per variable, one per
/// helper definition (evaluated in order before the formulas), and the
/// values the codes read by index.
struct CompiledSystem {
  std::vector<std::string> variables;
  std::vector<formula::CodeField> codes;
  std::vector<formula::CodeField> definitions;
  std::vector<double> parameters;
  /// Whether any formula uses t.
  bool uses_t = false;

  int Dimension() const { return static_cast<int>(codes.size()); }
};

/// A compile error of a problem: in the formula of variable `formula` (the
/// single equation's is formula 0), or, when `definition` is set, in the
/// formula of definition `formula`.
struct ProblemCompileError {
  int formula = 0;
  formula::CompileError error;
  bool definition = false;
};

/// The text a compile error of `problem` is shown under, and the error at
/// its place there: the formula, or for a definition "NAME := FORMULA" with
/// the position moved along, so that the line names the definition.
struct ShownCompileError {
  std::string text;
  formula::CompileError error;
};
ShownCompileError ShownError(const model::OdeProblem& problem,
                             const ProblemCompileError& error);

/// The names a formula of `problem` may use: its variables, parameters and
/// every definition (for texts compiled beside the system, such as events).
formula::SymbolTable SymbolsOf(const model::OdeProblem& problem);

/// Compiles every definition of `problem` (definition k against the
/// variables, t, the parameters and definitions 0..k-1) and every formula
/// (against all definitions) into `compiled`; the first error otherwise,
/// definitions first.
std::optional<ProblemCompileError> CompileSystem(
    const model::OdeProblem& problem,
    CompiledSystem& compiled);

/// Definition k of `system` at (t, y) into values[k], each once and in
/// order (a definition reads only those before it). Throws
/// real::ArithmeticFault where one faults.
void EvaluateDefinitions(const CompiledSystem& system,
                         double t,
                         std::span<const double> y,
                         std::span<double> values);

/// f of the compiled system (which must outlive it). Each evaluation
/// computes every definition once, in order, then the formulas. Evaluate
/// throws real::ArithmeticFault where a formula or definition faults;
/// Jacobian is exact, by dual numbers over the same code, the definitions'
/// gradients carried along. Allocates only in its constructor.
class SystemField final : public solver::OdeSystem {
 public:
  explicit SystemField(const CompiledSystem& system);

  int Dimension() const override { return system_.Dimension(); }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> dydt) override;
  void Jacobian(double t,
                std::span<const double> y,
                std::span<double> jacobian,
                std::span<double> dfdt) override;

  /// f_0 and f_1 at (t, x, y) for the first two variables, the others at
  /// `rest` (the problem's start), with their derivatives by x and y: the
  /// plane the phase picture shows. Throws as Evaluate.
  std::array<formula::DualValue, 2> Dual(long double t,
                                         long double x,
                                         long double y) const;

  const CompiledSystem& system() const { return system_; }
  /// The values of the variables beyond the first two in Dual.
  void SetRest(std::span<const double> state);

 private:
  const CompiledSystem& system_;
  std::vector<double> point_;
  mutable std::vector<double> gradient_;
  // The definitions' values and their gradients (n + 1 per definition) at
  // the point being evaluated.
  mutable std::vector<double> definition_values_;
  mutable std::vector<double> definition_gradients_;
};

/// (f_0, f_1) of `system` at (t, x, y) with the other variables at `rest`
/// (the first two of it are replaced), or nothing where a formula faults or
/// is not finite (direction fields).
std::optional<model::Point> DirectionAt(const CompiledSystem& system,
                                        std::span<const double> rest,
                                        long double t,
                                        long double x,
                                        long double y);

}  // namespace compute
