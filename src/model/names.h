#pragma once

// The one rule for names of state variables and parameters of systems.

#include <cstddef>
#include <string_view>

namespace model {

/// Longest name of a variable or parameter of a system (primes not
/// counted).
inline constexpr std::size_t kMaxNameLength = 16;

/// True when `name` is a letter followed by letters, digits or "_", at most
/// kMaxNameLength characters, and then, when `primes` is set, any number of
/// primes (x, x', V1, k_2, x'').
bool IsVariableName(std::string_view name, bool primes = true);

/// True when `a` and `b` are the same name without regard to case (ASCII).
bool SameName(std::string_view a, std::string_view b);

}  // namespace model
