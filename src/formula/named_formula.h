#pragma once

// Formulas of systems in binary64: named state variables, t, named
// parameters and helper definitions, compiled by the same one-pass compiler
// as the single equation's formulas with a wider grammar (powers, pi, more
// functions, names with digits, "_" and primes) and evaluated in double.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/code_field.h"
#include "formula/compile_formula.h"

namespace formula {

/// The names a system formula may use besides t, pi and the functions, each
/// compiled to its index: a variable reads variables[i], a parameter
/// parameters[i] and a definition definitions[i] at evaluation time, so a
/// new parameter value needs no new compilation. Names are matched without
/// regard to case.
struct SymbolTable {
  std::vector<std::string> variables;
  std::vector<std::string> parameters;
  std::vector<std::string> definitions;
};

/// Compiles a system formula (CP437 bytes; normally at most
/// kMaxFormulaLength characters) against `symbols`. Errors as
/// CompileFormula's, at the same kind of position. Never throws (except
/// std::bad_alloc).
CompileResult CompileNamedFormula(std::string_view formula,
                                  const SymbolTable& symbols,
                                  std::size_t capacity = kCodeFieldSize);

/// The values a named formula is evaluated at. `definitions` holds the
/// values of the helper definitions at the same point (each evaluated once,
/// in order, before the right-hand sides).
struct NamedValues {
  double t = 0.0;
  std::span<const double> variables;
  std::span<const double> parameters;
  std::span<const double> definitions;
};

/// f at `values` in binary64. Throws real::ArithmeticFault: 200 for a / 0
/// with a ≠ 0, 207 for 0 / 0, the root of a negative number, ln or log of a
/// number ≤ 0 and the other functions outside their domains, 205 for a
/// result beyond the binary64 range. Allocates nothing. The code must come
/// from a successful CompileNamedFormula.
double EvaluateNamedFormula(const CodeField& code, const NamedValues& values);

/// The gradients that dual-number evaluation carries: ∂/∂variables[j]
/// (n values) and ∂/∂t. For a definition, its gradient (n + 1 values, ∂/∂t
/// last) is given in `definition_gradients`, one row per definition.
struct NamedGradients {
  std::span<const double> definition_gradients;  // definitions × (n + 1)
};

/// f at `values` with its derivatives by the variables (into `gradient`,
/// n values) and by t (into `d_dt`), by forward-mode dual numbers over the
/// same code: the value is bit for bit EvaluateNamedFormula's, with the same
/// faults.
double EvaluateNamedFormulaDual(const CodeField& code,
                                const NamedValues& values,
                                const NamedGradients& given,
                                std::span<double> gradient,
                                double& d_dt);

}  // namespace formula
