#pragma once

// Formulas of systems in binary64: named state variables, t, named
// parameters and helper definitions, compiled by the same one-pass compiler
// as the single equation's formulas with a wider grammar (powers, pi, more
// functions, names with digits, "_" and primes) and evaluated in double.
//
// The grammar, as far as it differs from the single equation's:
// - A name is a letter, then letters, digits or "_", then optionally primes
//   ("x", "v_2", "x'", "x''"), with no blank inside, at most
//   kMaxSymbolNameLength characters. It is looked up without regard to case
//   among the variables, then the parameters, then the definitions of the
//   SymbolTable, then "t", "pi" (the constant π) and the functions. "e" is no
//   constant: a parameter may be called e.
// - Functions: sin cos tan arctan exp ln log sqr sqrt frac int abs sinh cosh
//   tanh arcsin arccos sign, and min(a, b), max(a, b). "sin x" lacks its "(".
// - a ^ b binds tighter than * and / and than a unary minus, and groups to
//   the right: -x^2 is -(x^2), 2^3^2 is 2^9. An exponent that is one number
//   with an integral value of at most 32767 in magnitude (x^3, x^-2, x^(4))
//   is computed by repeated multiplication, x^3 as (x*x)*x and x^-2 as
//   1/(x*x), for every x (x^0 is 1). Any other exponent needs a > 0, or a = 0
//   with b > 0 (giving 0), and is computed by std::pow: exp(b·ln a) without the
//   rounding error of ln a, so that 2^9 is exactly 512.
// - Numbers as in the single equation, converted to the nearest double.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/code_field.h"
#include "formula/compile_formula.h"

namespace formula {

/// Longest name of the named grammar, primes included.
inline constexpr int kMaxSymbolNameLength = 16;

/// Most names of each kind in a SymbolTable: the code holds an index in one
/// byte.
inline constexpr std::size_t kMaxSymbols = 256;

/// Most variables EvaluateNamedFormulaDual differentiates by (besides t).
inline constexpr std::size_t kMaxDualVariables = 32;

/// The names a system formula may use besides t, pi and the functions, each
/// compiled to its index: a variable reads variables[i], a parameter
/// parameters[i] and a definition definitions[i] at evaluation time, so a
/// new parameter value needs no new compilation. Names are matched without
/// regard to case; a name that is no name of the grammar (see
/// IsNamedFormulaName) is never matched. At most kMaxSymbols of each kind.
struct SymbolTable {
  std::vector<std::string> variables;
  std::vector<std::string> parameters;
  std::vector<std::string> definitions;
};

/// True when `name` is a name of the grammar: a letter, then letters, digits
/// or "_", then optionally primes, at most kMaxSymbolNameLength in all.
bool IsNamedFormulaName(std::string_view name);

/// True for the names the grammar gives a meaning of its own ("t", "pi" and
/// the function names, in any case). A SymbolTable entry of such a name
/// hides that meaning from the formulas, so a caller should refuse it.
bool IsReservedName(std::string_view name);

/// Compiles a system formula (CP437 bytes; normally at most
/// kMaxFormulaLength characters) against `symbols`. Errors as
/// CompileFormula's, at the same kind of position, and two of this grammar:
/// CommaExpected where min or max lacks its "," (at the character found in
/// its place) and NameTooLong (at the first character beyond the longest
/// name). A character that cannot begin an operand (a "+", ".5", a second
/// "-") is OperandExpected. `used_parameters` marks the parameters the
/// formula names. Never throws (except std::bad_alloc).
CompileResult CompileNamedFormula(std::string_view formula,
                                  const SymbolTable& symbols,
                                  std::size_t capacity = kCodeFieldSize);

/// The values a named formula is evaluated at. `definitions` holds the
/// values of the helper definitions at the same point (each evaluated once,
/// in order, before the right-hand sides). Each span must be at least as
/// long as the SymbolTable's list the code was compiled against.
struct NamedValues {
  double t = 0.0;
  std::span<const double> variables;
  std::span<const double> parameters;
  std::span<const double> definitions;
};

/// f at `values` in binary64. Throws real::ArithmeticFault: 200 for a / 0
/// with a ≠ 0 (also x^-n at x = 0), 207 for 0 / 0, the root of a negative
/// number, ln or log of a number ≤ 0, arcsin or arccos outside [-1, 1] and
/// a ^ b outside its domain, 205 for a result beyond the binary64 range.
/// With finite values, the result is finite. Allocates nothing. The code
/// must come from a successful CompileNamedFormula.
double EvaluateNamedFormula(const CodeField& code, const NamedValues& values);

/// The gradients that dual-number evaluation carries: ∂/∂variables[j]
/// (n values) and ∂/∂t. For a definition, its gradient (n + 1 values, ∂/∂t
/// last) is given in `definition_gradients`, one row per definition.
struct NamedGradients {
  std::span<const double> definition_gradients;  // definitions × (n + 1)
};

/// f at `values` with its derivatives by the variables (into `gradient`,
/// n values, n = values.variables.size() ≤ kMaxDualVariables) and by t (into
/// `d_dt`), by forward-mode dual numbers over the same code: the value is
/// bit for bit EvaluateNamedFormula's, with the same faults. min and max
/// take the derivative of the argument they return (the first one on a
/// tie), abs the sign of its argument (0 at 0); sign, frac and int have
/// derivative 0. Where the derivative is infinite (sqrt at 0, arcsin at ±1,
/// a ^ b at a = 0 with b < 1) the gradient holds infinities or NaNs.
/// Allocates nothing.
double EvaluateNamedFormulaDual(const CodeField& code,
                                const NamedValues& values,
                                const NamedGradients& given,
                                std::span<double> gradient,
                                double& d_dt);

}  // namespace formula
