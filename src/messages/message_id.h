#pragma once

namespace messages {

/// Every fixed text the user reads. The texts themselves, in each
/// language, are in message_table.cpp.
enum class MessageId {
  // Compile errors, in the order of formula::CompileErrorKind.
  CompileCodeFieldFull,
  CompileOperatorExpected,
  CompileOpenParenExpected,
  CompileUnknownFunction,
  CompileCloseParenExpected,
  CompileOperandExpected,
  CompileBadConstant,
  CompileUnbalancedParenthesis,
  // Faults that end a computation.
  FaultDivisionByZero,
  FaultOverflow,
  FaultInvalidOperation,
  FaultStepTooSmall,
  FaultRangeTooNarrow,

  Count  ///< the number of texts; not a text
};

/// The number of message ids.
inline constexpr int kMessageCount = static_cast<int>(MessageId::Count);

}  // namespace messages
