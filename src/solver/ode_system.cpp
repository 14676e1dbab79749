#include "solver/ode_system.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace solver {
namespace {

// The forward-difference increment for a variable of size |v|:
// sqrt(eps)·max(|v|, floor) balances truncation against rounding for a
// derivative on the scale of v, and is rounded so that v + delta − v is
// delta exactly.
double Increment(double v, double floor) {
  const double delta = std::sqrt(std::numeric_limits<double>::epsilon()) *
                       std::max(std::fabs(v), floor);
  return (v + delta) - v;
}

// The floor of the state's increments. Components of a stiff system often
// live far below 1 (Robertson's y2 is 1e-5 to 1e-13): an increment of
// sqrt(eps) ≈ 1.5e-8 would exceed such a component and spoil its column,
// and Rodas then needs up to ten times the steps. Below 1e-5 rounding costs
// digits instead, which the method tolerates.
constexpr double kStateFloor = 1e-5;
// t is measured on the scale of the run, where 1 is the natural unit.
constexpr double kTimeFloor = 1.0;

}  // namespace

void OdeSystem::Jacobian(double t,
                         std::span<const double> y,
                         std::span<double> jacobian,
                         std::span<double> dfdt) {
  const std::size_t n = y.size();
  assert(n == static_cast<std::size_t>(Dimension()));
  assert(jacobian.size() == n * n && dfdt.size() == n);

  // Room for the shifted state and one value of f: on the stack for the
  // usual dimensions, so that the engine's step loop does not allocate.
  std::array<double, 2 * kMaxEquations> small;
  std::vector<double> large;
  std::span<double> room(small);
  if (n > kMaxEquations) {
    large.resize(2 * n);
    room = large;
  }
  const std::span<double> shifted = room.first(n);
  const std::span<double> f1 = room.subspan(n, n);

  // f(t, y) waits in dfdt until the last difference is formed.
  const std::span<double> f0 = dfdt;
  Evaluate(t, y, f0);
  std::copy(y.begin(), y.end(), shifted.begin());
  for (std::size_t j = 0; j < n; ++j) {
    const double delta = Increment(y[j], kStateFloor);
    shifted[j] = y[j] + delta;
    Evaluate(t, shifted, f1);
    shifted[j] = y[j];
    for (std::size_t i = 0; i < n; ++i) {
      jacobian[i * n + j] = (f1[i] - f0[i]) / delta;
    }
  }
  const double delta_t = Increment(t, kTimeFloor);
  Evaluate(t + delta_t, y, f1);
  for (std::size_t i = 0; i < n; ++i) {
    dfdt[i] = (f1[i] - f0[i]) / delta_t;
  }
}

}  // namespace solver
