#include "formula/disassemble.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "real/real6.h"

namespace formula {

const char* OpName(Op op) {
  static constexpr const char* kNames[] = {
      "PushX",
      "PushY",
      "Const",
      "Add",
      "Sub",
      "Mul",
      "Div",
      "Sin",
      "Cos",
      "Tan",
      "ArcTan",
      "Exp",
      "Ln",
      "Log",
      "Sqr",
      "Sqrt",
      "Frac",
      "Int",
      "Abs",
      "Neg",
      "End",
      "PushT",
      "PushVariable",
      "PushParameter",
      "PushDefinition",
      "ConstDouble",
      "Pow",
      "PowInt",
      "Sinh",
      "Cosh",
      "Tanh",
      "ArcSin",
      "ArcCos",
      "Sign",
      "Min",
      "Max",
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

// The bytes of the operand behind `op` in a named formula's code.
std::size_t NamedOperandSize(Op op) {
  switch (op) {
    case Op::PushVariable:
    case Op::PushParameter:
    case Op::PushDefinition:
      return 1;
    case Op::ConstDouble:
      return sizeof(double);
    case Op::PowInt:
      return sizeof(std::int16_t);
    default:
      return 0;
  }
}

std::string NamedOperandText(Op op, const std::uint8_t* bytes) {
  if (op == Op::ConstDouble) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
  if (op == Op::PowInt) {
    std::int16_t n;
    std::memcpy(&n, bytes, sizeof n);
    return std::to_string(n);
  }
  return std::to_string(bytes[0]);
}

}  // namespace

std::string DisassembleNamed(const CodeField& code) {
  std::string text;
  std::size_t p = 0;
  while (p < code.code.size()) {
    if (!text.empty()) {
      text += ", ";
    }
    const std::uint8_t opcode = code.code[p++];
    if (opcode > static_cast<std::uint8_t>(Op::Max)) {
      text += "Op" + std::to_string(opcode);
      break;
    }
    const auto op = static_cast<Op>(opcode);
    text += OpName(op);
    if (op == Op::End) {
      break;
    }
    const std::size_t size = NamedOperandSize(op);
    if (size == 0) {
      continue;
    }
    if (p + size > code.code.size()) {
      text += " <cut>";
      break;
    }
    text += ' ' + NamedOperandText(op, &code.code[p]);
    p += size;
  }
  return text;
}

std::string Disassemble(const CodeField& code) {
  return Listing(code, false);
}

std::string DisassembleSystem(const CodeField& code) {
  return Listing(code, true);
}

}  // namespace formula
