#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace formula {

/// Size of the code field in bytes.
inline constexpr std::size_t kCodeFieldSize = 2002;

/// Longest formula text the program accepts (a longer text still compiles
/// when its code fits, see CompileFormula).
inline constexpr std::size_t kMaxFormulaLength = 255;

/// Values the evaluation stack holds. Every value pushed costs at least one
/// character of the formula, so no formula of kMaxFormulaLength characters
/// can need more; the compiler refuses any code that would.
inline constexpr int kEvaluationStackSize = 256;

/// Opcodes of the postfix code. Only Const carries an operand: the 6 bytes of
/// a Real6 directly behind the opcode, unaligned, in the Real6 memory layout.
/// Sin..Abs are also the indices of the function names of the language.
enum class Op : std::uint8_t {
  PushX = 0,
  PushY = 1,
  Const = 2,
  Add = 3,
  Sub = 4,
  Mul = 5,
  Div = 6,
  Sin = 7,
  Cos = 8,
  Tan = 9,
  ArcTan = 10,
  Exp = 11,
  Ln = 12,
  Log = 13,
  Sqr = 14,
  Sqrt = 15,
  Frac = 16,
  Int = 17,
  Abs = 18,
  Neg = 19,
  End = 20,  // the evaluator stops at the first opcode of 20 or more
  // Only in the code of a system formula (FormulaVariables::TXY), which
  // EvaluateSystemFormula runs, and of a named formula; the scalar evaluator
  // stops at it.
  PushT = 21,
  // Only in the code of a named formula (CompileNamedFormula), which
  // EvaluateNamedFormula runs in binary64 together with PushT, Add .. Neg
  // and End (never PushX, PushY or Const). The pushes of a symbol carry its
  // index in one byte, ConstDouble the 8 bytes of a double and PowInt its
  // exponent as a 2-byte signed integer, both in the host's byte order.
  PushVariable = 22,
  PushParameter = 23,
  PushDefinition = 24,
  ConstDouble = 25,
  Pow = 26,     // a ^ b for any b: a > 0, or a = 0 with b > 0
  PowInt = 27,  // top ^ n by repeated multiplication (1 / that for n < 0)
  Sinh = 28,
  Cosh = 29,
  Tanh = 30,
  ArcSin = 31,
  ArcCos = 32,
  Sign = 33,
  Min = 34,
  Max = 35,
};

/// A compiled formula: postfix code from byte 0, ending in Op::End. There is
/// no header and no length field; binary operators take the value below the
/// top as left operand (pushed first) and the top as right operand.
/// Example: "cos(x)*y" is PushX, Cos, PushY, Mul, End (0 8 1 5 20).
struct CodeField {
  std::array<std::uint8_t, kCodeFieldSize> code{};
};

}  // namespace formula
