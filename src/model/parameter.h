#pragma once

#include <optional>
#include <string>
#include <vector>

#include "real/number_text.h"
#include "real/real6.h"

namespace model {

/// At most this many named parameters in one problem.
inline constexpr int kMaxParameters = 32;

/// A number of a problem as typed as text (the command line, a problem
/// file): the nearest binary64 of the text, which the engine takes in place
/// of the 6-byte real beside it; nothing where the value was computed or
/// set by the desktop's dialogs.
using TypedDouble = std::optional<double>;

/// The binary64 value the engine computes with: `typed` when the number was
/// typed, else the 6-byte real as its shortest decimal (DecimalDouble).
inline double Binary64(const real::Real6& value, const TypedDouble& typed) {
  return typed ? *typed : real::DecimalDouble(value);
}

/// A named value a formula may use (k in k*y). `name` as typed: 1..6
/// letters for the single equation, a name of IsVariableName without primes
/// for a system; formulas match it without regard to case. The single
/// equation computes with `value`; a system with Binary64(), so that a
/// typed parameter computes exactly what its literal does.
struct Parameter {
  std::string name;
  real::Real6 value;
  /// Warning: set only with `value` from the same text; Set() changes both.
  /// Not compared: two parameters are equal when their names and 6-byte
  /// values are.
  TypedDouble typed = std::nullopt;

  double Binary64() const { return model::Binary64(value, typed); }
  /// A new value computed or set by a dialog: the typed text is gone.
  void Set(const real::Real6& number) {
    value = number;
    typed.reset();
  }
  friend bool operator==(const Parameter& a, const Parameter& b) {
    return a.name == b.name && a.value == b.value;
  }
};

using Parameters = std::vector<Parameter>;

}  // namespace model
