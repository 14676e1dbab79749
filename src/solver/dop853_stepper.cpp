#include "solver/dop853_stepper.h"

#include <cassert>
#include <cmath>

#include "solver/dop853_tableau.h"
#include "solver/rk_stages.h"

namespace solver {

namespace {

using detail::kDop853A;
using detail::kDop853C;
using detail::kDop853Stages;

// Row s of the tableau, the coefficients of the s stages before stage s.
std::span<const double> Row(int s) {
  return std::span<const double>(kDop853A[s]).first(s);
}

}  // namespace

Dop853Stepper::Dop853Stepper(int n)
    : ExplicitStepper(n, 16), argument_(n_), scratch_(n_), cont_(8 * n_) {}

double Dop853Stepper::Attempt(OdeSystem& f,
                              double t,
                              std::span<const double> y,
                              double h,
                              std::span<double> y_new,
                              const Tolerances& tolerances) {
  assert(y.size() == n_ && y_new.size() == n_);
  // Stages 2 to 11 use y_new as room for their arguments; stage 12 keeps
  // its own for the stiffness estimate.
  for (int s = 1; s < kDop853Stages; ++s) {
    EvaluateStage(f, t, y, h, kDop853C[s], Row(s),
                  s == 11 ? std::span<double>(argument_) : y_new);
  }
  detail::AddStages(y, h, Row(kDop853Stages), k_.data(), y_new);
  return Error(tolerances, h, y, y_new);
}

double Dop853Stepper::Error(const Tolerances& tolerances,
                            double h,
                            std::span<const double> y,
                            std::span<const double> y_new) const {
  const auto& b = kDop853A[kDop853Stages];
  double sum5 = 0.0;
  double sum3 = 0.0;
  for (std::size_t i = 0; i < n_; ++i) {
    double error5 = 0.0;
    double error3 = 0.0;
    for (int s = 0; s < kDop853Stages; ++s) {
      const double k = k_[s * n_ + i];
      error5 += detail::kDop853Er[s] * k;
      error3 += (b[s] - detail::kDop853Bhh[s]) * k;
    }
    // With h inside, the squares stay small where the slopes are huge.
    const double scale = detail::ErrorScale(tolerances, y[i], y_new[i]) / h;
    sum5 += (error5 / scale) * (error5 / scale);
    sum3 += (error3 / scale) * (error3 / scale);
  }
  // |h| · E5² / sqrt(n · (E5² + 0.01 · E3²)) with h taken into the sums.
  const double denominator = sum5 + 0.01 * sum3;
  return denominator > 0.0
             ? sum5 / std::sqrt(static_cast<double>(n_) * denominator)
             : 0.0;
}

void Dop853Stepper::Accept(OdeSystem& f,
                           double t,
                           std::span<const double> y,
                           double h,
                           std::span<const double> y_new) {
  EvaluateSlope(f, t + h, y_new, kDop853Stages);
  stiffness_ratio_ =
      detail::StiffnessEstimate(h, Slope(12), Slope(11), y_new, argument_);
  EvaluateDenseStages(f, t, y, h);
  // Hairer's contd8: the Hermite-like part from both ends and their slopes,
  // then four coefficients from all 16 stages.
  for (std::size_t i = 0; i < n_; ++i) {
    const double difference = y_new[i] - y[i];
    const double b = h * k_[i] - difference;
    cont_[i] = y[i];
    cont_[n_ + i] = difference;
    cont_[2 * n_ + i] = b;
    cont_[3 * n_ + i] = difference - h * k_[12 * n_ + i] - b;
    for (std::size_t r = 0; r < 4; ++r) {
      double d = 0.0;
      for (std::size_t s = 0; s < 16; ++s) {
        d += detail::kDop853D[r][s] * k_[s * n_ + i];
      }
      cont_[(4 + r) * n_ + i] = h * d;
    }
  }
  t_old_ = t;
  h_ = h;
  // f at the new point is the first slope of the next step.
  std::copy(k_.begin() + 12 * n_, k_.begin() + 13 * n_, k_.begin());
}

void Dop853Stepper::EvaluateDenseStages(OdeSystem& f,
                                        double t,
                                        std::span<const double> y,
                                        double h) {
  for (int s = 13; s < 16; ++s) {
    EvaluateStage(f, t, y, h, kDop853C[s], Row(s), scratch_);
  }
}

void Dop853Stepper::Interpolate(double t, std::span<double> out) const {
  assert(out.size() == n_);
  const double s = (t - t_old_) / h_;
  const double s1 = 1.0 - s;
  for (std::size_t i = 0; i < n_; ++i) {
    const double* c = cont_.data() + i;
    const std::size_t n = n_;
    const double part =
        c[4 * n] + s * (c[5 * n] + s1 * (c[6 * n] + s * c[7 * n]));
    out[i] = c[0] + s * (c[n] + s1 * (c[2 * n] + s * (c[3 * n] + s1 * part)));
  }
}

}  // namespace solver
