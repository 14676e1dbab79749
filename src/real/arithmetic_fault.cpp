#include "real/arithmetic_fault.h"

namespace real {

// A developer's text for reports of a fault that escaped every recovery
// point; the user's texts are made from the kind at the edge.
const char* ArithmeticFault::what() const noexcept {
  switch (kind_) {
    case Fault::DivisionByZero:
      return "arithmetic fault 200: division by zero";
    case Fault::Overflow:
      return "arithmetic fault 205: floating point overflow";
    case Fault::InvalidOperation:
      return "arithmetic fault 207: invalid floating point operation";
    case Fault::StepTooSmall:
      return "computation fault 300: step too small";
    case Fault::RangeTooNarrow:
      return "computation fault 301: range too narrow";
  }
  return "arithmetic fault";
}

void RaiseFault(Fault kind) {
  throw ArithmeticFault(kind);
}

}  // namespace real
