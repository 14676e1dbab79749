#pragma once

#include <exception>

#include "real/fault.h"

namespace real {

/// An arithmetic fault (DivisionByZero, Overflow, InvalidOperation) raised
/// deep inside the evaluator or a Real6 store, or a fault of the run itself
/// (StepTooSmall, RangeTooNarrow). Only the computation run catches it (see
/// recovery_point.h).
class ArithmeticFault : public std::exception {
 public:
  explicit ArithmeticFault(Fault kind) : kind_(kind) {}
  Fault kind() const { return kind_; }
  const char* what() const noexcept override;

 private:
  Fault kind_;
};

/// Raises an ArithmeticFault of the given kind.
[[noreturn]] void RaiseFault(Fault kind);

}  // namespace real
