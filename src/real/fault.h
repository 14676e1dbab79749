#pragma once

namespace real {

/// Every fault that can end a computation. The values are the numbers the
/// program reports where a number is needed (exit paths, fault injection);
/// everywhere else the kind is passed as this type.
enum class Fault : int {
  DivisionByZero = 200,
  Overflow = 205,
  InvalidOperation = 207,
  StepTooSmall = 300,    ///< a step no longer moves x
  RangeTooNarrow = 301,  ///< an axis cannot be divided into ticks
};

/// The number of `fault` (200, 205, 207, 300 or 301).
constexpr int FaultNumber(Fault fault) {
  return static_cast<int>(fault);
}

}  // namespace real
