#pragma once

#include <exception>

namespace real {

/// Codes of the arithmetic faults a computation can raise.
enum FaultCode : int {
  kFaultDivisionByZero = 200,
  kFaultOverflow = 205,
  kFaultInvalidOperation = 207,
};

/// An arithmetic fault (200, 205 or 207) raised deep inside the evaluator or
/// a Real6 store. Only the computation run catches it (see recovery_point.h).
class ArithmeticFault : public std::exception {
 public:
  explicit ArithmeticFault(int code) : code_(code) {}
  int code() const { return code_; }
  const char* what() const noexcept override;

 private:
  int code_;
};

/// Raises an ArithmeticFault with the given code.
[[noreturn]] void RaiseFault(int code);

}  // namespace real
