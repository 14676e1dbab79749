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

/// The name of an opcode without its prefix ("PushX", "ArcTan", ...).
const char* OpName(Op op);

}  // namespace formula
