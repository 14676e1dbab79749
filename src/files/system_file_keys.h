#pragma once

// The keys of the system problem file, shared by its reader and writer.

#include <array>
#include <string>
#include <string_view>

#include "model/system_problem.h"
#include "real/real6.h"

namespace files::system_file {

/// One key: a formula (`formula` set) or a number (`number` set).
struct Key {
  std::string_view name;
  std::string model::SystemProblem::*formula = nullptr;
  real::Real6 model::SystemProblem::*number = nullptr;
};

/// The keys in the order the file is written.
inline constexpr std::array<Key, 7> kKeys = {{
    {"dx/dt", &model::SystemProblem::dx, nullptr},
    {"dy/dt", &model::SystemProblem::dy, nullptr},
    {"t0", nullptr, &model::SystemProblem::t_min},
    {"t1", nullptr, &model::SystemProblem::t_max},
    {"x0", nullptr, &model::SystemProblem::x_start},
    {"y0", nullptr, &model::SystemProblem::y_start},
    {"e", nullptr, &model::SystemProblem::accuracy},
}};

/// The optional key of the engine's method (dopri5 when it is missing).
inline constexpr std::string_view kMethodKey = "method";

inline constexpr std::size_t kTMinKey = 2;
inline constexpr std::size_t kTMaxKey = 3;
inline constexpr std::size_t kAccuracyKey = 6;

}  // namespace files::system_file
