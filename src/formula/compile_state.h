#pragma once

// The one-pass compiler of both grammars: the single equation's (x, y, t,
// parameters as Real6 constants) and the named grammar of system formulas
// (see named_formula.h), one recursive descent switched by the symbol table.
// Private to the formula library: CompileFormula and CompileNamedFormula
// are its entries.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formula/code_field.h"
#include "formula/compile_formula.h"
#include "formula/named_formula.h"
#include "real/real6.h"

namespace formula::detail {

// Thrown by ReportCompileError to abandon the descent; caught only in
// CompileState::Run, which is each compilation's recovery point.
struct CompileAbort {};

// Ch at the end of the text (a NUL byte is a character).
inline constexpr int kEnd = -1;

// The length of the number at the start of `rest`: as far as the number
// scan goes before a character it does not take.
std::size_t ConstantLength(std::string_view rest);

// The state of one compilation and the routines of the recursive descent.
// Pos is 1-based: 0 before the first character, length + 1 past the end.
class CompileState {
 public:
  // The single equation's grammar with `parameters` as constants; t only
  // with FormulaVariables::TXY.
  CompileState(std::string_view source,
               CodeField& code,
               std::size_t capacity,
               const Parameters& parameters,
               FormulaVariables variables)
      : source_(source),
        code_(code),
        capacity_(capacity),
        parameters_(&parameters),
        with_t_(variables == FormulaVariables::TXY) {}

  // The named grammar against `symbols`.
  CompileState(std::string_view source,
               CodeField& code,
               std::size_t capacity,
               const SymbolTable& symbols)
      : source_(source),
        code_(code),
        capacity_(capacity),
        with_t_(true),
        symbols_(&symbols) {}

  // Compiles the whole text into `result` (whose code field this state
  // writes): code, length, used parameters, and the first error if any.
  void Run(CompileResult& result);

 private:
  // The descent both grammars share, and the single equation's names and
  // constants (compile_formula.cpp).
  void ReadNextChar();
  void CompileExpression();
  void CompileProductTail();
  void CompileOperand();
  void CompileParenthesis(int arguments = 1);
  void CompileName();
  void CompileConstant(bool negative);
  void EmitOpcode(Op op);
  void EmitConstant(const real::Real6& value);
  void EmitOperand(const void* bytes, std::size_t count);
  void TrackStack(Op op);
  [[noreturn]] void ReportCompileError(CompileErrorKind kind);

  // The named grammar's operands (compile_named.cpp).
  void CompileNamedOperand(bool negative);
  bool CompileNumber(bool negative);
  void CompileSymbol();
  void CompilePower();

  std::string_view source_;
  CodeField& code_;
  std::size_t capacity_;
  const Parameters* parameters_ = nullptr;  // the single equation's
  bool with_t_;
  const SymbolTable* symbols_ = nullptr;  // the named grammar's
  std::uint64_t used_parameters_ = 0;
  bool uses_t_ = false;
  CompileErrorKind error_kind_ = CompileErrorKind::CodeFieldFull;
  int error_pos_ = 0;
  int code_length_ = 0;
  int pos_ = 0;
  int depth_ = 0;
  int ch_ = kEnd;
  int stack_depth_ = 0;
};

}  // namespace formula::detail
