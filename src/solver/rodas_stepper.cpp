#include "solver/rodas_stepper.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "real/arithmetic_fault.h"
#include "real/fault.h"

namespace solver {
namespace {

// The coefficients of RODAS (method 1 of its ROCOE; Hairer–Wanner II,
// section IV.7, p. 452) in the form the code uses, which needs no product
// with J: stage i solves
//   (1/(γh)·I − J) k_i = f(t + α_i h, y + Σ_j a_ij k_j)
//                        + Σ_j (c_ij / h) k_j + h d_i ∂f/∂t,
// the sums over j < i. The method is stiffly accurate: stage 6 is taken at
// the embedded solution y + Σ_{j<=5} a_5j k_j + k_5 (order 3), and the
// solution of order 4 is that plus k_6, so k_6 is the error estimate.
constexpr double kGamma = 0.25;

constexpr double kA[RodasStepper::kStages][RodasStepper::kStages - 1] = {
    {},
    {1.544},
    {0.9466785280815826, 0.2557011698983284},
    {3.314825187068521, 2.896124015972201, 0.9986419139977817},
    {1.221224509226641, 6.019134481288629, 12.53708332932087,
     -0.687886036105895},
    {1.221224509226641, 6.019134481288629, 12.53708332932087,
     -0.687886036105895, 1.0},
};

constexpr double kC[RodasStepper::kStages][RodasStepper::kStages - 1] = {
    {},
    {-5.6688},
    {-2.430093356833875, -0.2063599157091915},
    {-0.1073529058151375, -9.594562251023355, -20.47028614809616},
    {7.496443313967647, -10.24680431464352, -33.99990352819905,
     11.70890893206160},
    {8.083246795921522, -7.981132988064893, -31.52159432874371,
     16.31930543123136, -6.058818238834054},
};

// The times of the stages, as fractions of h.
constexpr double kAlpha[RodasStepper::kStages] = {0.0,  0.386, 0.21,
                                                  0.63, 1.0,   1.0};

// The weights of ∂f/∂t (γ_i of the book); the last two stages need none.
constexpr double kD[RodasStepper::kStages] = {
    0.25, -0.1043, 0.1035, -0.03620000000000023, 0.0, 0.0};

// The dense output (rodas.f's CONTRO): with s = (t − t0)/h,
//   y(t) ≈ (1 − s)·y0 + s·(y1 + (1 − s)·(d2 + s·d3)),
// d2 = Σ kD2_j k_j and d3 = Σ kD3_j k_j over the first five stages.
constexpr double kD2[RodasStepper::kStages - 1] = {
    10.12623508344586, -7.487995877610167, -34.80091861555747,
    -7.992771707568823, 1.025137723295662};
constexpr double kD3[RodasStepper::kStages - 1] = {
    -0.6762803392801253, 6.087714651680015, 16.43084320892478,
    24.76722511418386, -6.594389125716872};

// Raises the fault a value that is not finite stands for: Overflow for an
// infinity, InvalidOperation for NaN.
void RaiseIfNotFinite(std::span<const double> values) {
  for (const double v : values) {
    if (std::isnan(v)) {
      real::RaiseFault(real::Fault::InvalidOperation);
    }
    if (std::isinf(v)) {
      real::RaiseFault(real::Fault::Overflow);
    }
  }
}

}  // namespace

RodasStepper::RodasStepper(int n)
    : n_(n),
      f0_(n),
      dfdt_(n),
      jacobian_(static_cast<std::size_t>(n) * n),
      matrix_(static_cast<std::size_t>(n) * n),
      lu_(n),
      stage_y_(n),
      stage_f_(n),
      y_old_(n),
      y_end_(n),
      d2_(n),
      d3_(n) {
  assert(n >= 1);
  for (std::vector<double>& k : k_) {
    k.resize(n);
  }
}

void RodasStepper::Linearize(OdeSystem& f,
                             double t,
                             std::span<const double> y) {
  f.Evaluate(t, y, f0_);
  ++evaluations_;
  f.Jacobian(t, y, jacobian_, dfdt_);
  ++jacobians_;
  RaiseIfNotFinite(f0_);
  RaiseIfNotFinite(jacobian_);
  RaiseIfNotFinite(dfdt_);
}

void RodasStepper::Begin(OdeSystem& f, double t, std::span<const double> y) {
  assert(static_cast<int>(y.size()) == n_);
  has_step_ = false;
  Linearize(f, t, y);
}

void RodasStepper::SolveStage(int i) {
  std::vector<double>& k = k_[i];
  lu_.Solve(k);
  RaiseIfNotFinite(k);
}

double RodasStepper::Attempt(OdeSystem& f,
                             double t,
                             std::span<const double> y,
                             double h,
                             std::span<double> y_new,
                             const Tolerances& tolerances) {
  assert(static_cast<int>(y.size()) == n_ &&
         static_cast<int>(y_new.size()) == n_);
  assert(h != 0.0);
  const double diagonal = 1.0 / (kGamma * h);
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      const std::size_t ij = static_cast<std::size_t>(i) * n_ + j;
      matrix_[ij] = (i == j ? diagonal : 0.0) - jacobian_[ij];
    }
  }
  if (!lu_.Factor(matrix_)) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }

  for (int i = 0; i < kStages; ++i) {
    // The first stage is taken at (t, y), where f is known.
    std::span<const double> stage_f = f0_;
    if (i > 0) {
      for (int m = 0; m < n_; ++m) {
        double sum = y[m];
        for (int j = 0; j < i; ++j) {
          sum += kA[i][j] * k_[j][m];
        }
        stage_y_[m] = sum;
      }
      f.Evaluate(t + kAlpha[i] * h, stage_y_, stage_f_);
      ++evaluations_;
      stage_f = stage_f_;
    }
    for (int m = 0; m < n_; ++m) {
      double sum = stage_f[m] + h * kD[i] * dfdt_[m];
      for (int j = 0; j < i; ++j) {
        sum += (kC[i][j] / h) * k_[j][m];
      }
      k_[i][m] = sum;
    }
    SolveStage(i);
  }

  // The last stage state is the embedded solution; adding k_6 gives the
  // solution of order 4, so k_6 alone is the error.
  double sum_of_squares = 0.0;
  for (int m = 0; m < n_; ++m) {
    y_new[m] = stage_y_[m] + k_[kStages - 1][m];
    const double scale =
        tolerances.atol +
        tolerances.rtol * std::max(std::fabs(y[m]), std::fabs(y_new[m]));
    const double ratio = k_[kStages - 1][m] / scale;
    sum_of_squares += ratio * ratio;
  }
  return std::sqrt(sum_of_squares / n_);
}

void RodasStepper::Accept(OdeSystem& f,
                          double t,
                          std::span<const double> y,
                          double h,
                          std::span<const double> y_new) {
  assert(static_cast<int>(y.size()) == n_ &&
         static_cast<int>(y_new.size()) == n_);
  for (int m = 0; m < n_; ++m) {
    double d2 = 0.0;
    double d3 = 0.0;
    for (int j = 0; j < kStages - 1; ++j) {
      d2 += kD2[j] * k_[j][m];
      d3 += kD3[j] * k_[j][m];
    }
    d2_[m] = d2;
    d3_[m] = d3;
  }
  std::copy(y.begin(), y.end(), y_old_.begin());
  std::copy(y_new.begin(), y_new.end(), y_end_.begin());
  t_old_ = t;
  h_old_ = h;
  has_step_ = true;
  Linearize(f, t + h, y_new);
}

void RodasStepper::Interpolate(double t, std::span<double> out) const {
  assert(has_step_);
  assert(static_cast<int>(out.size()) == n_);
  const double s = (t - t_old_) / h_old_;
  const double r = 1.0 - s;
  for (int m = 0; m < n_; ++m) {
    out[m] = r * y_old_[m] + s * (y_end_[m] + r * (d2_[m] + s * d3_[m]));
  }
}

}  // namespace solver
