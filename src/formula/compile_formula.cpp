#include "formula/compile_formula.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "real/conversion.h"
#include "real/real6.h"

namespace formula {
namespace {

constexpr int kEnd =
    -1;  // Ch at the end of the text (a NUL byte is a character)
constexpr int kMaxNameLength = 6;
constexpr int kMaxDepth = static_cast<int>(kMaxFormulaLength);

// Function names indexed by their opcode, Op::Sin (7) to Op::Abs (18).
constexpr std::string_view kFunctionNames[] = {
    "SIN", "COS", "TAN",  "ARCTAN", "EXP", "LN",
    "LOG", "SQR", "SQRT", "FRAC",   "INT", "ABS",
};
constexpr int kFirstFunction = static_cast<int>(Op::Sin);

// Thrown by ReportCompileError to abandon the descent; caught only in
// CompileFormula, which is this compilation's recovery point.
struct CompileAbort {};

// The state of one compilation and the routines of the recursive descent.
// Pos is 1-based: 0 before the first character, length + 1 past the end.
class CompileState {
 public:
  CompileState(std::string_view source,
               CodeField& code,
               std::size_t capacity,
               const Parameters& parameters,
               FormulaVariables variables)
      : source_(source),
        code_(code),
        capacity_(capacity),
        parameters_(parameters),
        with_t_(variables == FormulaVariables::TXY) {}

  void Compile() {
    CompileExpression();
    // The outermost CompileExpression returns only at the end of the text.
    EmitOpcode(Op::End);
  }

  CompileErrorKind error_kind() const { return error_kind_; }
  int error_pos() const { return error_pos_; }
  int code_length() const { return code_length_; }
  unsigned used_parameters() const { return used_parameters_; }

 private:
  void ReadNextChar() {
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

  void CompileExpression() {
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
        case kEnd:
          break;
        default:  // "(" and anything else
          ReportCompileError(CompileErrorKind::OperatorExpected);
      }
    } while (ch_ != kEnd);
  }

  void CompileProductTail() {
    while (ch_ == '*' || ch_ == '/') {
      const Op op = ch_ == '*' ? Op::Mul : Op::Div;
      CompileOperand();
      EmitOpcode(op);
    }
  }

  void CompileOperand() {
    ReadNextChar();  // steps over the operator or "(" that led here
    if (ch_ == kEnd || ch_ == ')') {
      ReportCompileError(CompileErrorKind::OperandExpected);
    }
    bool negative = false;
    if (ch_ == '-') {
      negative = true;
      ReadNextChar();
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

  void CompileParenthesis() {
    if (depth_ >= kMaxDepth) {
      ReportCompileError(
          CompileErrorKind::CodeFieldFull);  // only a text far beyond
                                             // kMaxFormulaLength
    }
    ++depth_;
    CompileExpression();
    --depth_;
    if (ch_ != ')') {
      ReportCompileError(CompileErrorKind::CloseParenExpected);
    }
    ReadNextChar();
  }

  // A name of letters, blanks between them ignored, first six letters kept.
  void CompileName() {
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
      return;
    }
    if (std::optional<int> parameter = FindParameter(parameters_, name)) {
      EmitOpcode(Op::Const);
      EmitConstant(parameters_[*parameter].value);
      used_parameters_ |= 1u << *parameter;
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
  void CompileConstant(bool negative) {
    const std::string_view rest = source_.substr(pos_ - 1);
    std::string text1(rest);
    text1 += '?';
    const int k = real::ScanReal(text1).stop;
    assert(k >= 1);
    const std::size_t length =
        std::min(rest.size(), static_cast<std::size_t>(std::max(k - 1, 0)));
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

  void EmitOpcode(Op op) {
    if (static_cast<std::size_t>(code_length_) >= capacity_) {
      ReportCompileError(CompileErrorKind::CodeFieldFull);
    }
    TrackStack(op);
    code_.code[code_length_++] = static_cast<std::uint8_t>(op);
  }

  // A constant never occupies the last byte of the field.
  void EmitConstant(const real::Real6& value) {
    if (static_cast<std::size_t>(code_length_) + 6 >= capacity_) {
      ReportCompileError(CompileErrorKind::CodeFieldFull);
    }
    for (std::uint8_t byte : value.bytes) {
      code_.code[code_length_++] = byte;
    }
  }

  // Counts the values the code will leave pending, so that no code needs
  // more than the evaluator's stack holds.
  void TrackStack(Op op) {
    if (op <= Op::Const || op == Op::PushT) {
      if (++stack_depth_ > kEvaluationStackSize) {
        ReportCompileError(
            CompileErrorKind::CodeFieldFull);  // only a text beyond
                                               // kMaxFormulaLength
      }
    } else if (op <= Op::Div) {
      --stack_depth_;
    }
  }

  [[noreturn]] void ReportCompileError(CompileErrorKind kind) {
    if (error_pos_ == 0) {
      error_pos_ = pos_;
      error_kind_ = kind;
    }
    throw CompileAbort{};
  }

  std::string_view source_;
  CodeField& code_;
  std::size_t capacity_;
  const Parameters& parameters_;
  bool with_t_;
  unsigned used_parameters_ = 0;
  CompileErrorKind error_kind_ = CompileErrorKind::CodeFieldFull;
  int error_pos_ = 0;
  int code_length_ = 0;
  int pos_ = 0;
  int depth_ = 0;
  int ch_ = kEnd;
  int stack_depth_ = 0;
};

}  // namespace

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
  CompileState compiler(formula, result.code,
                        std::min(capacity, kCodeFieldSize), parameters,
                        variables);
  try {
    compiler.Compile();
  } catch (const CompileAbort&) {
    result.error = CompileError{compiler.error_kind(), compiler.error_pos()};
  }
  result.code_length = compiler.code_length();
  result.used_parameters = compiler.used_parameters();
  return result;
}

}  // namespace formula
