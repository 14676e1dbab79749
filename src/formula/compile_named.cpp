// The named grammar's operands: numbers as doubles, names with digits, "_"
// and primes, calls of one or two arguments, and "^".

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <system_error>

#include "formula/compile_state.h"
#include "formula/named_formula.h"
#include "formula/named_symbols.h"
#include "real/conversion.h"

namespace formula {
namespace detail {
namespace {

// The largest |n| of an exponent computed by repeated multiplication.
constexpr double kMaxIntegerExponent = 32767.0;

// The number `text` (as the number scan takes it) as the nearest double;
// nothing when the scan refuses it or it lies beyond the double range. A
// value below the range is 0. from_chars rounds correctly and, unlike
// strtod, reads "." whatever the locale.
std::optional<double> ToDouble(std::string_view text) {
  const real::ScanResult scan = real::ScanReal(text);
  if (scan.stop != 0) {
    return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range && scan.value < 1.0L) {
    return 0.0;
  }
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// After the operand's minus: "^" binds tighter than the minus and takes an
// operand of its own as exponent, so -x^2 is -(x^2) and 2^3^2 is 2^(3^2).
void CompileState::CompileNamedOperand(bool negative) {
  if (ch_ == '(') {
    CompileParenthesis();
  } else if (ch_ >= '0' && ch_ <= '9') {
    if (CompileNumber(negative)) {
      return;  // the minus went into the number
    }
  } else if (ch_ >= 'A' && ch_ <= 'Z') {
    CompileSymbol();
  } else {
    ReportCompileError(CompileErrorKind::OperandExpected);
  }
  if (ch_ == '^') {
    CompilePower();
  }
  if (negative) {
    EmitOpcode(Op::Neg);
  }
}

// Pos is at the first digit. Returns true when the minus went into the
// number, which it does unless a "^" follows (-2^2 is -(2^2)). The sign is
// set after the number is written, so that a full field is reported at the
// first digit as in the single equation.
bool CompileState::CompileNumber(bool negative) {
  const std::string_view rest = source_.substr(pos_ - 1);
  const std::size_t length = ConstantLength(rest);
  const std::optional<double> value = ToDouble(rest.substr(0, length));
  if (!value) {
    ReportCompileError(CompileErrorKind::BadConstant);
  }
  EmitOpcode(Op::ConstDouble);
  const int at = code_length_;
  EmitOperand(&*value, sizeof(double));
  pos_ += static_cast<int>(length) - 1;
  ReadNextChar();
  if (!negative || ch_ == '^') {
    return false;
  }
  const double negated = -*value;
  std::memcpy(&code_.code[at], &negated, sizeof negated);
  return true;
}

// Pos is at the first letter. A name has no blanks inside, so it is read
// from the text itself.
void CompileState::CompileSymbol() {
  const std::string_view rest = source_.substr(pos_ - 1);
  const std::size_t length = NamedNameLength(rest);
  if (length > static_cast<std::size_t>(kMaxSymbolNameLength)) {
    pos_ += kMaxSymbolNameLength;
    ReportCompileError(CompileErrorKind::NameTooLong);
  }
  pos_ += static_cast<int>(length) - 1;
  ReadNextChar();
  const std::optional<NamedSymbol> symbol =
      LookUpNamedSymbol(rest.substr(0, length), *symbols_);
  if (!symbol) {
    ReportCompileError(CompileErrorKind::UnknownFunction);
  }
  switch (symbol->op) {
    case Op::PushParameter:
      if (symbol->index < 64) {
        used_parameters_ |= std::uint64_t{1} << symbol->index;
      }
      [[fallthrough]];
    case Op::PushVariable:
    case Op::PushDefinition: {
      EmitOpcode(symbol->op);
      const auto index = static_cast<std::uint8_t>(symbol->index);
      EmitOperand(&index, sizeof index);
      return;
    }
    case Op::PushT:
      EmitOpcode(Op::PushT);
      uses_t_ = true;
      return;
    case Op::ConstDouble: {  // pi
      EmitOpcode(Op::ConstDouble);
      constexpr double kPi = std::numbers::pi;
      EmitOperand(&kPi, sizeof kPi);
      return;
    }
    default:  // a function
      if (ch_ != '(') {
        ReportCompileError(CompileErrorKind::OpenParenExpected);
      }
      CompileParenthesis(symbol->arguments);
      EmitOpcode(symbol->op);
  }
}

// Ch at "^". An exponent that compiled to one number of integral value
// becomes the operand of PowInt in its place.
void CompileState::CompilePower() {
  const int exponent_at = code_length_;
  CompileOperand();  // steps over the "^"
  const bool one_number =
      code_length_ == exponent_at + 1 + static_cast<int>(sizeof(double)) &&
      code_.code[exponent_at] == static_cast<std::uint8_t>(Op::ConstDouble);
  double exponent = 0.0;
  if (one_number) {
    std::memcpy(&exponent, &code_.code[exponent_at + 1], sizeof exponent);
  }
  if (!one_number || exponent != std::trunc(exponent) ||
      !(std::fabs(exponent) <= kMaxIntegerExponent)) {
    EmitOpcode(Op::Pow);
    return;
  }
  code_length_ = exponent_at;
  --stack_depth_;
  EmitOpcode(Op::PowInt);
  const auto n = static_cast<std::int16_t>(exponent);
  EmitOperand(&n, sizeof n);
}

}  // namespace detail

CompileResult CompileNamedFormula(std::string_view formula,
                                  const SymbolTable& symbols,
                                  std::size_t capacity) {
  assert(capacity <= kCodeFieldSize);
  assert(symbols.variables.size() <= kMaxSymbols &&
         symbols.parameters.size() <= kMaxSymbols &&
         symbols.definitions.size() <= kMaxSymbols);
  CompileResult result;
  detail::CompileState compiler(formula, result.code,
                                std::min(capacity, kCodeFieldSize), symbols);
  compiler.Run(result);
  return result;
}

}  // namespace formula
