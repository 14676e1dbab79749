#pragma once

#include <string>

#include "model/parameter.h"
#include "real/real6.h"

namespace model {

/// The problem being solved: the right-hand side f(x, y) as typed (CP437
/// bytes, at most 255) and its four numbers, in the order of the parameter
/// file; then the values of its named parameters (kept apart from that
/// file, which holds only the five fields before them).
struct Problem {
  std::string formula;
  real::Real6 x_min;
  real::Real6 x_max;
  real::Real6 y_start;
  real::Real6 accuracy;
  Parameters parameters{};
};

inline constexpr std::size_t kMaxFormulaLength = 255;

/// The accuracy e of the built-in problem, and of pictures whose own
/// accuracy is not known.
inline constexpr long double kDefaultAccuracy = 1e-9L;

/// Assigns the built-in default problem: "cos(x)*y" from −8 to 0 with
/// y(−8) = exp(sin(−8)) and accuracy 1E-9.
void SetDefaults(Problem& problem);

}  // namespace model
