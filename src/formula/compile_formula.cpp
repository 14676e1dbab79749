#include "formula/compile_formula.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "formula/compile_state.h"
#include "real/conversion.h"
#include "real/real6.h"

namespace formula {
namespace detail {
namespace {

constexpr int kMaxNameLength = 6;
constexpr int kMaxDepth = static_cast<int>(kMaxFormulaLength);

// Function names indexed by their opcode, Op::Sin (7) to Op::Abs (18).
constexpr std::string_view kFunctionNames[] = {
    "SIN", "COS", "TAN",  "ARCTAN", "EXP", "LN",
    "LOG", "SQR", "SQRT", "FRAC",   "INT", "ABS",
};
constexpr int kFirstFunction = static_cast<int>(Op::Sin);

}  // namespace

// A "?" behind the text always stops the scan, at the end at the latest.
std::size_t ConstantLength(std::string_view rest) {
  std::string text(rest);
  text += '?';
  const int k = real::ScanReal(text).stop;
  assert(k >= 1);
  return std::min(rest.size(), static_cast<std::size_t>(std::max(k - 1, 0)));
}

void CompileState::Run(CompileResult& result) {
  try {
    CompileExpression();
    // The outermost CompileExpression returns only at the end of the text.
    EmitOpcode(Op::End);
  } catch (const CompileAbort&) {
    result.error = CompileError{error_kind_, error_pos_};
  }
  result.code_length = code_length_;
  result.used_parameters = used_parameters_;
  result.uses_t = uses_t_;
}

void CompileState::ReadNextChar() {
  do {
    ++pos_;
    if (pos_ > static_cast<int>(source_.size())) {
      ch_ = kEnd;
    } else {
      ch_ = static_cast<unsigned char>(source_[pos_ - 1]);
      if (ch_ >= 'a' && ch_ <= 'z') {
        ch_ -= 'a' - 'A';
      }
    }
  } while (ch_ == ' ');
}

void CompileState::CompileExpression() {
  CompileOperand();
  do {
    switch (ch_) {
      case '-':
        CompileOperand();
        CompileProductTail();
        EmitOpcode(Op::Sub);
        break;
      case '+':
        CompileOperand();
        CompileProductTail();
        EmitOpcode(Op::Add);
        break;
      case '*':
      case '/':
        CompileProductTail();
        break;
      case ')':
        if (depth_ == 0) {
          ReportCompileError(CompileErrorKind::UnbalancedParenthesis);
        }
        return;  // to the operand that opened the parenthesis
      case ',':
        if (symbols_ == nullptr || depth_ == 0) {
          ReportCompileError(CompileErrorKind::OperatorExpected);
        }
        return;  // to the call that reads its next argument
      case kEnd:
        break;
      default:  // "(" and anything else
        ReportCompileError(CompileErrorKind::OperatorExpected);
    }
  } while (ch_ != kEnd);
}

void CompileState::CompileProductTail() {
  while (ch_ == '*' || ch_ == '/') {
    const Op op = ch_ == '*' ? Op::Mul : Op::Div;
    CompileOperand();
    EmitOpcode(op);
  }
}

void CompileState::CompileOperand() {
  ReadNextChar();  // steps over the operator or "(" that led here
  if (ch_ == kEnd || ch_ == ')') {
    ReportCompileError(CompileErrorKind::OperandExpected);
  }
  bool negative = false;
  if (ch_ == '-') {
    negative = true;
    ReadNextChar();
  }
  if (symbols_ != nullptr) {
    CompileNamedOperand(negative);
    return;
  }
  if (ch_ == '(') {
    CompileParenthesis();
  } else if (ch_ >= '0' && ch_ <= '9') {
    CompileConstant(negative);
    return;  // the minus went into the constant
  } else {
    CompileName();
  }
  if (negative) {
    EmitOpcode(Op::Neg);
  }
}

// Ch at "(": one expression, or `arguments` of them separated by commas,
// then ")".
void CompileState::CompileParenthesis(int arguments) {
  if (depth_ >= kMaxDepth) {
    ReportCompileError(
        CompileErrorKind::CodeFieldFull);  // only a text far beyond
                                           // kMaxFormulaLength
  }
  ++depth_;
  CompileExpression();
  for (int argument = 2; argument <= arguments; ++argument) {
    if (ch_ != ',') {
      ReportCompileError(CompileErrorKind::CommaExpected);
    }
    CompileExpression();
  }
  --depth_;
  if (ch_ != ')') {
    ReportCompileError(CompileErrorKind::CloseParenExpected);
  }
  ReadNextChar();
}

// A name of letters, blanks between them ignored, first six letters kept.
void CompileState::CompileName() {
  std::string name;
  while (ch_ >= 'A' && ch_ <= 'Z') {
    if (name.size() < kMaxNameLength) {
      name += static_cast<char>(ch_);
    }
    ReadNextChar();
  }
  if (name == "X") {
    EmitOpcode(Op::PushX);
    return;
  }
  if (name == "Y") {
    EmitOpcode(Op::PushY);
    return;
  }
  if (with_t_ && name == "T") {
    EmitOpcode(Op::PushT);
    uses_t_ = true;
    return;
  }
  if (std::optional<int> parameter = FindParameter(*parameters_, name)) {
    EmitOpcode(Op::Const);
    EmitConstant((*parameters_)[*parameter].value);
    used_parameters_ |= std::uint64_t{1} << *parameter;
    return;
  }
  int index = 0;
  while (index < static_cast<int>(std::size(kFunctionNames)) &&
         kFunctionNames[index] != name) {
    ++index;
  }
  if (index == static_cast<int>(std::size(kFunctionNames))) {
    ReportCompileError(CompileErrorKind::UnknownFunction);
  }
  if (ch_ != '(') {
    ReportCompileError(CompileErrorKind::OpenParenExpected);
  }
  // Step back so that the argument is compiled as a parenthesised operand.
  --pos_;
  CompileOperand();
  EmitOpcode(static_cast<Op>(kFirstFunction + index));
}

// Pos is at the first digit. The first scan, of the rest of the text with
// a "?" that always stops it, finds where the constant ends; the second
// converts the constant with its sign.
void CompileState::CompileConstant(bool negative) {
  const std::string_view rest = source_.substr(pos_ - 1);
  const std::size_t length = ConstantLength(rest);
  std::string text2 = negative ? "-" : "";
  text2 += rest.substr(0, length);
  const real::ScanResult scan = real::ScanReal(text2);
  if (scan.stop != 0) {
    ReportCompileError(CompileErrorKind::BadConstant);
  }
  if (!real::FitsInReal6(scan.value)) {
    ReportCompileError(CompileErrorKind::BadConstant);  // at or above the top
                                                        // of the Real6 range
  }
  EmitOpcode(Op::Const);
  EmitConstant(real::StoreReal6(scan.value));  // below the range: 0
  pos_ += static_cast<int>(length) - 1;
  ReadNextChar();
  switch (ch_) {
    case kEnd:
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
      return;
    default:
      ReportCompileError(CompileErrorKind::OperatorExpected);
  }
}

void CompileState::EmitOpcode(Op op) {
  if (static_cast<std::size_t>(code_length_) >= capacity_) {
    ReportCompileError(CompileErrorKind::CodeFieldFull);
  }
  TrackStack(op);
  code_.code[code_length_++] = static_cast<std::uint8_t>(op);
}

// A constant never occupies the last byte of the field.
void CompileState::EmitConstant(const real::Real6& value) {
  EmitOperand(value.bytes.data(), value.bytes.size());
}

// The operand bytes behind an opcode; like a constant, they never take the
// last byte of the field, which the end marker needs.
void CompileState::EmitOperand(const void* bytes, std::size_t count) {
  if (static_cast<std::size_t>(code_length_) + count >= capacity_) {
    ReportCompileError(CompileErrorKind::CodeFieldFull);
  }
  std::memcpy(&code_.code[code_length_], bytes, count);
  code_length_ += static_cast<int>(count);
}

// Counts the values the code will leave pending, so that no code needs
// more than the evaluator's stack holds.
void CompileState::TrackStack(Op op) {
  if (op <= Op::Const || op == Op::PushT ||
      (op >= Op::PushVariable && op <= Op::ConstDouble)) {
    if (++stack_depth_ > kEvaluationStackSize) {
      ReportCompileError(
          CompileErrorKind::CodeFieldFull);  // only a text beyond
                                             // kMaxFormulaLength
    }
  } else if (op <= Op::Div || op == Op::Pow || op == Op::Min || op == Op::Max) {
    --stack_depth_;
  }
}

void CompileState::ReportCompileError(CompileErrorKind kind) {
  if (error_pos_ == 0) {
    error_pos_ = pos_;
    error_kind_ = kind;
  }
  throw CompileAbort{};
}

}  // namespace detail

CompileResult CompileFormula(std::string_view formula, std::size_t capacity) {
  return CompileFormula(formula, Parameters{}, capacity);
}

CompileResult CompileFormula(std::string_view formula,
                             const Parameters& parameters,
                             std::size_t capacity) {
  return CompileFormula(formula, parameters, FormulaVariables::XY, capacity);
}

CompileResult CompileFormula(std::string_view formula,
                             const Parameters& parameters,
                             FormulaVariables variables,
                             std::size_t capacity) {
  assert(capacity <= kCodeFieldSize);
  CompileResult result;
  detail::CompileState compiler(formula, result.code,
                                std::min(capacity, kCodeFieldSize), parameters,
                                variables);
  compiler.Run(result);
  return result;
}

}  // namespace formula
