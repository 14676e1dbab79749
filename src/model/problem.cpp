#include "model/problem.h"

#include <cmath>

namespace model {

void SetDefaults(Problem& problem) {
  problem.formula = "cos(x)*y";
  problem.x_min = real::StoreReal6(-8.0L);
  problem.x_max = real::StoreReal6(0.0L);
  // The start value lies on the solution y = exp(sin x); it is worked out in
  // extended precision from the single-precision constant −8 and only then
  // rounded to a Real6.
  const long double x_min = static_cast<long double>(-8.0f);
  problem.y_start = real::StoreReal6(std::exp(std::sin(x_min)));
  problem.accuracy = real::StoreReal6(kDefaultAccuracy);
}

}  // namespace model
