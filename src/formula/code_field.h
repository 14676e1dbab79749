#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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
};

/// A compiled formula: postfix code from byte 0, ending in Op::End. There is
/// no header and no length field; binary operators take the value below the
/// top as left operand (pushed first) and the top as right operand.
/// Example: "cos(x)*y" is PushX, Cos, PushY, Mul, End (0 8 1 5 20).
struct CodeField {
  std::array<std::uint8_t, kCodeFieldSize> code{};
};

/// Evaluates the compiled formula `code` at (x, y) and returns f(x, y).
///
/// x and y must be values a Real6 holds (e.g. LoadReal6 results); the result
/// is one too. Each operation works on exact extended-precision operands and
/// rounds its result with the Real6 store rule; Tan (sin/cos), Log (ln/ln 10)
/// and Sqr (v*v) round once. Throws real::ArithmeticFault: 200 for a/0 with
/// a != 0 (also tan where the cosine is exactly 0), 207 for 0/0, the square
/// root of a negative value and ln/log of a value <= 0, 205 when a result
/// (exp included) lies above the Real6 range. Results below the Real6 range
/// become 0 silently. Allocates nothing.
///
/// Warning: the code is trusted. It must come from a successful
/// CompileFormula; a failed compilation leaves a field without Op::End, and
/// evaluating it reads garbage.
long double EvaluateFormula(const CodeField& code,
                            long double x,
                            long double y);

/// Results of the formula's transcendental functions (Sin .. Log) computed
/// before, keyed by opcode and argument, so that a computation run does not
/// compute the same one twice: the integrator evaluates f at the same x
/// again and again (the two middle stages of an attempt share their x, and
/// each step starts where the last one ended), and the long double library
/// functions cost far more than a look-up. The functions are pure, so a
/// remembered result is the very result. A direct-mapped table of 64 (few
/// collisions among the handful of arguments an attempt uses); only
/// results that raised no fault are kept.
class FunctionCache {
 public:
  /// The remembered result of `op` at `argument`, if there is one.
  bool Find(Op op, double argument, double& result) const {
    const Entry& entry = entries_[Slot(argument)];
    if (entry.op == op && entry.argument == argument) {
      result = entry.result;
      return true;
    }
    return false;
  }
  void Remember(Op op, double argument, double result) {
    entries_[Slot(argument)] = {argument, result, op};
  }

 private:
  struct Entry {
    double argument = 0.0;
    double result = 0.0;
    Op op = Op::End;  // no function: the entry is empty
  };
  static std::size_t Slot(double argument) {
    std::uint64_t bits;
    std::memcpy(&bits, &argument, sizeof bits);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
  }
  std::array<Entry, 64> entries_{};
};

/// EvaluateFormula with x and y handed over as doubles, which hold every
/// Real6 value exactly and pass in registers (an extended argument goes
/// through memory). Same results, faults and requirements. With a `cache`,
/// the functions Sin .. Log look their result up there first and leave it
/// there; one cache serves one compiled formula (e.g. one computation run).
long double EvaluateFormulaAt(const CodeField& code,
                              double x,
                              double y,
                              FunctionCache* cache = nullptr);

/// The code as readable text for tests and debugging, one instruction after
/// the other separated by ", ", constants with 12 significant digits:
/// "PushX, Const -2.5, Mul, End". Stops after the first opcode of 20 or more
/// (shown as "End", or "Op<n>" for n > 20) or at the end of the field.
std::string Disassemble(const CodeField& code);

/// The name of an opcode without its prefix ("PushX", "ArcTan", ...).
const char* OpName(Op op);

}  // namespace formula
