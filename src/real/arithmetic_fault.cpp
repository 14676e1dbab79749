#include "real/arithmetic_fault.h"

namespace real {

const char* ArithmeticFault::what() const noexcept {
  switch (code_) {
    case kFaultDivisionByZero:
      return "arithmetic fault 200: division by zero";
    case kFaultOverflow:
      return "arithmetic fault 205: floating point overflow";
    case kFaultInvalidOperation:
      return "arithmetic fault 207: invalid floating point operation";
    default:
      return "arithmetic fault";
  }
}

void RaiseFault(int code) {
  throw ArithmeticFault(code);
}

}  // namespace real
