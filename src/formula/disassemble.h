#pragma once

#include <string>

#include "formula/code_field.h"

namespace formula {

/// The code as readable text for tests and debugging, one instruction after
/// the other separated by ", ", constants with 12 significant digits:
/// "PushX, Const -2.5, Mul, End". Stops after the first opcode of 20 or more
/// (shown as "End", or "Op<n>" for n > 20) or at the end of the field.
std::string Disassemble(const CodeField& code);

/// Disassemble for system code: Op::PushT shows as "PushT" and the listing
/// goes on after it.
std::string DisassembleSystem(const CodeField& code);

/// The code of a named formula (CompileNamedFormula) as text, in the same
/// form: "PushVariable 0, PowInt 3, ConstDouble 0.1, Mul, End". Symbols show
/// their index, numbers the shortest text that reads back as the same
/// double. Stops after End, at an opcode beyond the last one (shown as
/// "Op<n>") or at the end of the field.
std::string DisassembleNamed(const CodeField& code);

/// The name of an opcode without its prefix ("PushX", "ArcTan", ...).
const char* OpName(Op op);

}  // namespace formula
