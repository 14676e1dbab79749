#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formula/code_field.h"

namespace formula {

/// Results of the formula's transcendental functions (Sin .. Log) computed
/// before, keyed by opcode and argument, so that a computation run does not
/// compute the same one twice: the integrator evaluates f at the same x
/// again and again (the two middle stages of an attempt share their x, and
/// each step starts where the last one ended), and the long double library
/// functions cost far more than a look-up. The functions are pure, so a
/// remembered result is the very result. A direct-mapped table of 64 (few
/// collisions among the handful of arguments an attempt uses); only
/// results that raised no fault are kept.
class FunctionCache {
 public:
  /// The remembered result of `op` at `argument`, if there is one.
  bool Find(Op op, double argument, double& result) const {
    const Entry& entry = entries_[Slot(argument)];
    if (entry.op == op && entry.argument == argument) {
      result = entry.result;
      return true;
    }
    return false;
  }
  void Remember(Op op, double argument, double result) {
    entries_[Slot(argument)] = {argument, result, op};
  }

 private:
  struct Entry {
    double argument = 0.0;
    double result = 0.0;
    Op op = Op::End;  // no function: the entry is empty
  };
  static std::size_t Slot(double argument) {
    std::uint64_t bits;
    std::memcpy(&bits, &argument, sizeof bits);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
  }
  std::array<Entry, 64> entries_{};
};

}  // namespace formula
