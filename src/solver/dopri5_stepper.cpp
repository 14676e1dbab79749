#include "solver/dopri5_stepper.h"

#include <array>
#include <cassert>
#include <cmath>

#include "solver/rk_stages.h"

namespace solver {

namespace {

// The tableau as in Hairer's dopri5: nodes c, stage rows a, weights b of
// the fifth-order solution (also the seventh stage's row, at c = 1).
constexpr std::array<double, 7> kC = {0.0, 0.2, 0.3, 0.8, 8.0 / 9.0, 1.0, 1.0};
constexpr std::array<std::array<double, 6>, 7> kA = {{
    {},
    {0.2},
    {3.0 / 40.0, 9.0 / 40.0},
    {44.0 / 45.0, -56.0 / 15.0, 32.0 / 9.0},
    {19372.0 / 6561.0, -25360.0 / 2187.0, 64448.0 / 6561.0, -212.0 / 729.0},
    {9017.0 / 3168.0, -355.0 / 33.0, 46732.0 / 5247.0, 49.0 / 176.0,
     -5103.0 / 18656.0},
    {35.0 / 384.0, 0.0, 500.0 / 1113.0, 125.0 / 192.0, -2187.0 / 6784.0,
     11.0 / 84.0},
}};
// The fifth-order minus the fourth-order weights, over all 7 slopes.
constexpr std::array<double, 7> kE = {
    71.0 / 57600.0,      0.0,          -71.0 / 16695.0, 71.0 / 1920.0,
    -17253.0 / 339200.0, 22.0 / 525.0, -1.0 / 40.0};
// The dense output's fifth coefficient, over all 7 slopes.
constexpr std::array<double, 7> kD = {
    -12715105075.0 / 11282082432.0,  0.0,
    87487479700.0 / 32700410799.0,   -10690763975.0 / 1880347072.0,
    701980252875.0 / 199316789632.0, -1453857185.0 / 822651844.0,
    69997945.0 / 29380423.0};

template <std::size_t N>
std::span<const double> First(const std::array<double, N>& row,
                              std::size_t count) {
  return std::span<const double>(row).first(count);
}

}  // namespace

Dopri5Stepper::Dopri5Stepper(int n)
    : ExplicitStepper(n, 7), argument_(n_), cont_(5 * n_) {}

double Dopri5Stepper::Attempt(OdeSystem& f,
                              double t,
                              std::span<const double> y,
                              double h,
                              std::span<double> y_new,
                              const Tolerances& tolerances) {
  assert(y.size() == n_ && y_new.size() == n_);
  // Stages 2 to 5 use y_new as room for their arguments; stage 6 keeps its
  // own for the stiffness estimate, and stage 7's argument is y_new itself.
  for (std::size_t s = 1; s < 7; ++s) {
    EvaluateStage(f, t, y, h, kC[s], First(kA[s], s),
                  s == 5 ? std::span<double>(argument_) : y_new);
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < n_; ++i) {
    double error = 0.0;
    for (std::size_t s = 0; s < 7; ++s) {
      error += kE[s] * k_[s * n_ + i];
    }
    error = h * error / detail::ErrorScale(tolerances, y[i], y_new[i]);
    sum += error * error;
  }
  return std::sqrt(sum / static_cast<double>(n_));
}

void Dopri5Stepper::Accept(OdeSystem& /*f*/,
                           double t,
                           std::span<const double> y,
                           double h,
                           std::span<const double> y_new) {
  stiffness_ratio_ =
      detail::StiffnessEstimate(h, Slope(6), Slope(5), y_new, argument_);
  // Hairer's contd5: y + θ(Δ + (1−θ)(b + θ(Δ − h k7 − b + (1−θ) d))) with
  // Δ = y_new − y and b = h k1 − Δ.
  for (std::size_t i = 0; i < n_; ++i) {
    const double difference = y_new[i] - y[i];
    const double b = h * k_[i] - difference;
    double d = 0.0;
    for (std::size_t s = 0; s < 7; ++s) {
      d += kD[s] * k_[s * n_ + i];
    }
    cont_[i] = y[i];
    cont_[n_ + i] = difference;
    cont_[2 * n_ + i] = b;
    cont_[3 * n_ + i] = difference - h * k_[6 * n_ + i] - b;
    cont_[4 * n_ + i] = h * d;
  }
  t_old_ = t;
  h_ = h;
  // The last slope, f at the new point, is the first of the next step.
  std::copy(k_.begin() + 6 * n_, k_.end(), k_.begin());
}

void Dopri5Stepper::Interpolate(double t, std::span<double> out) const {
  assert(out.size() == n_);
  const double theta = (t - t_old_) / h_;
  const double theta1 = 1.0 - theta;
  for (std::size_t i = 0; i < n_; ++i) {
    out[i] =
        cont_[i] + theta * (cont_[n_ + i] +
                            theta1 * (cont_[2 * n_ + i] +
                                      theta * (cont_[3 * n_ + i] +
                                               theta1 * cont_[4 * n_ + i])));
  }
}

}  // namespace solver
