#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formula/code_field.h"
#include "formula/parameters.h"

namespace formula {

/// What a compile error is. The values are the error numbers (see
/// CompileErrorNumber): 0..7 for every grammar, 8 and 9 only from the named
/// grammar (CompileNamedFormula). The texts the user reads are made at the
/// edge.
enum class CompileErrorKind : int {
  CodeFieldFull = 0,          ///< the code does not fit the code field
  OperatorExpected = 1,       ///< an operand is followed by no operator
  OpenParenExpected = 2,      ///< a function name without "("
  UnknownFunction = 3,        ///< a name that is no variable and no function
  CloseParenExpected = 4,     ///< a parenthesis left open
  OperandExpected = 5,        ///< no constant, variable or function
  BadConstant = 6,            ///< a constant out of syntax or range
  UnbalancedParenthesis = 7,  ///< a ")" without its "("
  CommaExpected = 8,          ///< min or max without "," and a 2nd argument
  NameTooLong = 9,            ///< a name of more than kMaxSymbolNameLength
};

/// The number of `kind` (0..9).
constexpr int CompileErrorNumber(CompileErrorKind kind) {
  return static_cast<int>(kind);
}

/// A compile error: its kind and the 1-based position in the formula where
/// it was noticed (length + 1 when it was noticed at the end of the text).
struct CompileError {
  CompileErrorKind kind = CompileErrorKind::CodeFieldFull;
  int position = 0;
  friend bool operator==(const CompileError&, const CompileError&) = default;
};

/// Outcome of CompileFormula. On success `error` is empty and `code` holds a
/// complete code ending in Op::End that EvaluateFormula can run; on failure
/// `code` holds the bytes written before the error and must not be evaluated.
struct CompileResult {
  CodeField code;
  int code_length = 0;  // bytes written, the end marker included
  std::optional<CompileError> error;
  /// Bit i is set when the formula uses parameter i (see the overload with
  /// parameters, and CompileNamedFormula, which marks parameters 0..63).
  std::uint64_t used_parameters = 0;
  /// Whether the formula uses t (a system's formula).
  bool uses_t = false;

  bool ok() const { return !error.has_value(); }
};

/// Compiles the formula text (CP437 bytes, as typed; normally at most
/// kMaxFormulaLength characters) into postfix code in one pass, stopping at
/// the first error. `capacity` is the number of code bytes that may be
/// written (at most kCodeFieldSize; smaller only to test a full field).
/// A text longer than kMaxFormulaLength whose code would need more than
/// kEvaluationStackSize pending values or more than kMaxFormulaLength open
/// parentheses gives error 0. Never throws (except std::bad_alloc).
CompileResult CompileFormula(std::string_view formula,
                             std::size_t capacity = kCodeFieldSize);

/// As above, where a name of `parameters` (case ignored) stands for the
/// constant of its value: the code is exactly that of the formula with the
/// value typed in its place. A name that is no parameter, variable or
/// function is still UnknownFunction.
CompileResult CompileFormula(std::string_view formula,
                             const Parameters& parameters,
                             std::size_t capacity = kCodeFieldSize);

/// The variables a formula may name.
enum class FormulaVariables {
  XY,   ///< y' = f(x, y): x and y (a "t" is an unknown function)
  TXY,  ///< a system's right-hand side f(t, x, y): t, x and y
};

/// As above with the variables of `variables`. With FormulaVariables::XY
/// this is exactly the overload without it; with TXY a "t" compiles to
/// Op::PushT, and the code must be run by EvaluateSystemFormula.
CompileResult CompileFormula(std::string_view formula,
                             const Parameters& parameters,
                             FormulaVariables variables,
                             std::size_t capacity = kCodeFieldSize);

}  // namespace formula
