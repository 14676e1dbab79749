#include "compute/parameter_field.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>

#include "formula/parameters.h"
#include "real/arithmetic_fault.h"

namespace compute {

namespace {

using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

void CheckFinite(std::span<const double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) {
      real::RaiseFault(real::Fault::InvalidOperation);
    }
  }
}

double Norm(std::span<const double> v) {
  double sum = 0.0;
  for (const double x : v) {
    sum += x * x;
  }
  return std::sqrt(sum);
}

}  // namespace

std::optional<ProblemCompileError> ParameterField::Compile(
    const model::OdeProblem& problem,
    std::string_view parameter,
    CompiledSystem& compiled) {
  model::OdeProblem extended = problem;
  const std::optional<int> index =
      formula::FindParameter(extended.parameters, parameter);
  assert(index);
  // The parameter becomes the last variable, constant in time.
  extended.variables.push_back(
      extended.parameters[static_cast<std::size_t>(*index)].name);
  extended.parameters.erase(extended.parameters.begin() + *index);
  extended.formulas.push_back("0");
  extended.start.push_back(0.0);
  return CompileSystem(extended, compiled);
}

ParameterField::ParameterField(const CompiledSystem& compiled, double t)
    : field_(compiled),
      n_(compiled.Dimension() - 1),
      t_(t),
      square_(static_cast<std::size_t>((n_ + 1) * (n_ + 1))),
      dfdt_(static_cast<std::size_t>(n_ + 1)),
      extended_(static_cast<std::size_t>(n_ + 1)) {
  assert(n_ >= 1);
}

void ParameterField::Evaluate(std::span<const double> u, std::span<double> f) {
  field_.Evaluate(t_, u, extended_);
  std::copy_n(extended_.begin(), n_, f.begin());
  CheckFinite(f.first(static_cast<std::size_t>(n_)));
}

void ParameterField::Jacobian(std::span<const double> u,
                              std::span<double> jacobian) {
  field_.Jacobian(t_, u, square_, dfdt_);
  // The first n rows of the extended field's Jacobian: its last row, the
  // parameter's own equation, is 0.
  const auto count = static_cast<std::size_t>(n_ * (n_ + 1));
  std::copy_n(square_.begin(), count, jacobian.begin());
  CheckFinite(jacobian.first(count));
}

void ParameterField::StateJacobian(std::span<const double> u,
                                   std::span<double> jacobian) {
  field_.Jacobian(t_, u, square_, dfdt_);
  const auto n = static_cast<std::size_t>(n_);
  for (std::size_t i = 0; i < n; ++i) {
    std::copy_n(square_.begin() + static_cast<std::ptrdiff_t>(i * (n + 1)), n,
                jacobian.begin() + static_cast<std::ptrdiff_t>(i * n));
  }
  CheckFinite(jacobian.first(n * n));
}

std::vector<std::complex<double>> ParameterField::Eigenvalues(
    std::span<const double> u) {
  std::vector<double> jacobian(static_cast<std::size_t>(n_ * n_));
  StateJacobian(u, jacobian);
  const Eigen::Map<const RowMajorMatrix> matrix(jacobian.data(), n_, n_);
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(
      matrix, /*computeEigenvectors=*/false);
  std::vector<std::complex<double>> values(solver.eigenvalues().begin(),
                                           solver.eigenvalues().end());
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  });
  return values;
}

std::optional<std::vector<double>> EquilibriumAt(ParameterField& field,
                                                 std::span<const double> x0,
                                                 double p) {
  const int n = field.Dimension();
  std::vector<double> u(x0.begin(), x0.end());
  u.push_back(p);
  std::vector<double> f(n), trial_f(n), jacobian(n * n);
  try {
    field.Evaluate(u, f);
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  for (int iteration = 0; iteration < 50; ++iteration) {
    try {
      field.StateJacobian(u, jacobian);
    } catch (const real::ArithmeticFault&) {
      return std::nullopt;
    }
    const Eigen::Map<const RowMajorMatrix> a(jacobian.data(), n, n);
    const Eigen::Map<const Eigen::VectorXd> b(f.data(), n);
    const Eigen::VectorXd step = a.fullPivLu().solve(-b);
    if (!step.allFinite()) {
      return std::nullopt;
    }
    // A singular Jacobian gives a step that does not bring the linear model
    // of f halfway to 0 (for x' = k it is no step at all): no root lies that
    // way, and a vanishing step must not pass for convergence.
    if ((a * step + b).norm() > 0.5 * b.norm()) {
      return std::nullopt;
    }
    // Halve the step until |F| falls (or the step is at rounding level).
    const double norm = Norm(f);
    double lambda = 1.0;
    std::vector<double> trial = u;
    for (;; lambda /= 2.0) {
      for (int i = 0; i < n; ++i) {
        trial[i] = u[i] + lambda * step[i];
      }
      try {
        field.Evaluate(trial, trial_f);
        if (Norm(trial_f) < norm || lambda < 1e-3) {
          break;
        }
      } catch (const real::ArithmeticFault&) {
        if (lambda < 1e-3) {
          return std::nullopt;
        }
      }
    }
    u = trial;
    f = trial_f;
    if (lambda * step.norm() <= 1e-13 * (1.0 + Norm(u))) {
      u.pop_back();
      return u;
    }
  }
  return std::nullopt;
}

}  // namespace compute
