#pragma once

// The keys of the system problem file, shared by its reader and writer:
// "dNAME/dt" for the equation of the variable NAME, "NAME0" for its start
// value, and the keys t0, t1, e and method.

#include <optional>
#include <string>
#include <string_view>

namespace files::system_file {

inline constexpr std::string_view kTMinKey = "t0";
inline constexpr std::string_view kTMaxKey = "t1";
inline constexpr std::string_view kAccuracyKey = "e";
/// The optional key of the engine's method (dopri5 when it is missing).
inline constexpr std::string_view kMethodKey = "method";

/// "dNAME/dt", the key of the equation of `name`.
inline std::string EquationKey(std::string_view name) {
  return "d" + std::string(name) + "/dt";
}

/// "NAME0", the key of the start value of `name`.
inline std::string StartKey(std::string_view name) {
  return std::string(name) + "0";
}

/// NAME when `key` has the form "dNAME/dt" with a NAME of at least one
/// character (not checked further), else nothing.
inline std::optional<std::string_view> EquationKeyName(std::string_view key) {
  if (key.size() < 5 || key.front() != 'd' || !key.ends_with("/dt")) {
    return std::nullopt;
  }
  return key.substr(1, key.size() - 4);
}

}  // namespace files::system_file
