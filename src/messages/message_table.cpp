#include "messages/message_table.h"

namespace messages {

namespace {

using Id = MessageId;

// The German texts are the program's own and stay exactly as they are; the
// English ones say the same. Hot letters are marked "~X~".
constexpr MessageEntry kEntries[] = {
    {Id::CompileCodeFieldFull, "Speicherplatz im Codefeld reicht nicht",
     "Not enough room in the code field"},
    {Id::CompileOperatorExpected, "Operator erwartet", "Operator expected"},
    {Id::CompileOpenParenExpected, "\"(\" erwartet", "\"(\" expected"},
    {Id::CompileUnknownFunction, "Unbekannte Funktion", "Unknown function"},
    {Id::CompileCloseParenExpected, "\")\" erwartet", "\")\" expected"},
    {Id::CompileOperandExpected, "Konstante, Variable oder Funktion erwartet",
     "Constant, variable or function expected"},
    {Id::CompileBadConstant, "Fehler in Konstante", "Error in constant"},
    {Id::CompileUnbalancedParenthesis, "Klammer-Fehler", "Parenthesis error"},

    {Id::FaultDivisionByZero, "Division durch 0", "Division by 0"},
    {Id::FaultOverflow, "Fließkommaüberlauf", "Floating point overflow"},
    {Id::FaultInvalidOperation, "Unzulässige Werte", "Invalid values"},
    {Id::FaultStepTooSmall, "Schrittweite zu klein", "Step size too small"},
    {Id::FaultRangeTooNarrow, "Wertebereich zu schmal", "Range too narrow"},
};

// The rows must stand in the order of their ids, one for each.
constexpr bool InIdOrder() {
  int index = 0;
  for (const MessageEntry& entry : kEntries) {
    if (static_cast<int>(entry.id) != index++) {
      return false;
    }
  }
  return index == kMessageCount;
}
static_assert(InIdOrder(), "one row per MessageId, in the order of the ids");

}  // namespace

std::span<const MessageEntry> MessageTable() {
  return kEntries;
}

}  // namespace messages
