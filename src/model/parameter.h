#pragma once

#include <string>
#include <vector>

#include "real/real6.h"

namespace model {

/// At most this many named parameters in one problem.
inline constexpr int kMaxParameters = 32;

/// A named value a formula may use (k in k*y). `name` as typed: 1..6
/// letters for the single equation, a name of IsVariableName without primes
/// for a system; formulas match it without regard to case.
struct Parameter {
  std::string name;
  real::Real6 value;
  friend bool operator==(const Parameter&, const Parameter&) = default;
};

using Parameters = std::vector<Parameter>;

}  // namespace model
