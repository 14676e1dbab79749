#include "formula/disassemble.h"

#include <cstdio>
#include <cstring>

#include "real/real6.h"

namespace formula {

const char* OpName(Op op) {
  static constexpr const char* kNames[] = {
      "PushX", "PushY", "Const",  "Add", "Sub", "Mul",   "Div", "Sin",
      "Cos",   "Tan",   "ArcTan", "Exp", "Ln",  "Log",   "Sqr", "Sqrt",
      "Frac",  "Int",   "Abs",    "Neg", "End", "PushT",
  };
  const auto index = static_cast<std::size_t>(op);
  return index < std::size(kNames) ? kNames[index] : "?";
}

namespace {

std::string Listing(const CodeField& code, bool with_t) {
  std::string text;
  std::size_t p = 0;
  while (p < code.code.size()) {
    if (!text.empty()) {
      text += ", ";
    }
    const std::uint8_t opcode = code.code[p++];
    const bool push_t =
        with_t && opcode == static_cast<std::uint8_t>(Op::PushT);
    if (opcode > static_cast<std::uint8_t>(Op::End) && !push_t) {
      text += "Op" + std::to_string(opcode);
      break;
    }
    text += OpName(static_cast<Op>(opcode));
    if (opcode == static_cast<std::uint8_t>(Op::End)) {
      break;
    }
    if (opcode == static_cast<std::uint8_t>(Op::Const)) {
      if (p + 6 > code.code.size()) {
        text += " <cut>";
        break;
      }
      real::Real6 number;
      std::memcpy(number.bytes.data(), &code.code[p], 6);
      p += 6;
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, " %.12Lg", real::LoadReal6(number));
      text += buffer;
    }
  }
  return text;
}

}  // namespace

std::string Disassemble(const CodeField& code) {
  return Listing(code, false);
}

std::string DisassembleSystem(const CodeField& code) {
  return Listing(code, true);
}

}  // namespace formula
