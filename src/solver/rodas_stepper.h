#pragma once

// Rodas4, the Rosenbrock method of Hairer and Wanner's code RODAS ("Solving
// Ordinary Differential Equations II", 2nd ed., section IV.7): 6 stages,
// order 4, stiffly accurate and L-stable, with an embedded solution of
// order 3 and a dense output of order 3. For stiff systems: each step
// solves linear systems with the matrix 1/(γh)·I − J, where J = ∂f/∂y at
// the start of the step, instead of taking steps as short as the fastest
// decay.

#include <array>
#include <span>
#include <vector>

#include "solver/dense_lu.h"
#include "solver/ode_stepper.h"
#include "solver/ode_system.h"

namespace solver {

/// Rodas4 for n components, an OdeStepper. Begin and Accept evaluate f, the
/// Jacobian ∂f/∂y and ∂f/∂t at the new point (OdeSystem::Jacobian: exact
/// where the system provides it, forward differences otherwise); every
/// attempt from that point reuses them, so a rejected step costs no new
/// Jacobian. An attempt costs 5 evaluations of f and one LU factorization.
///
/// Warning: Evaluations() counts only the calls this stepper makes; those
/// made inside a forward-difference Jacobian (n + 2 per Jacobian) are not
/// among them.
class RodasStepper final : public OdeStepper {
 public:
  /// The number of stages.
  static constexpr int kStages = 6;

  /// For n components (n >= 1); allocates all work arrays.
  explicit RodasStepper(int n);

  /// The embedded solution has order 3.
  int ErrorOrder() const override { return 3; }

  /// Evaluates f, ∂f/∂y and ∂f/∂t at (t, y). Throws real::ArithmeticFault
  /// where they fault or are not finite.
  void Begin(OdeSystem& f, double t, std::span<const double> y) override;

  /// As OdeStepper::Attempt. Throws real::ArithmeticFault (kind
  /// InvalidOperation) when 1/(γh)·I − J is singular, and (InvalidOperation
  /// or Overflow) when a stage is not finite: a smaller step may avoid both.
  double Attempt(OdeSystem& f,
                 double t,
                 std::span<const double> y,
                 double h,
                 std::span<double> y_new,
                 const Tolerances& tolerances) override;

  /// As OdeStepper::Accept; then evaluates f, ∂f/∂y and ∂f/∂t at the new
  /// point (t + h, y_new), throwing as Begin.
  void Accept(OdeSystem& f,
              double t,
              std::span<const double> y,
              double h,
              std::span<const double> y_new) override;

  /// The cubic of rodas.f through both ends of the last accepted step.
  void Interpolate(double t, std::span<double> out) const override;

  long Evaluations() const override { return evaluations_; }
  long Jacobians() const override { return jacobians_; }

 private:
  // f, ∂f/∂y and ∂f/∂t at the point the next attempts start from.
  void Linearize(OdeSystem& f, double t, std::span<const double> y);
  // Solves (1/(γh)·I − J) k = rhs into stage k_[i], raising where k is not
  // finite.
  void SolveStage(int i);

  int n_;
  // At the point of the last Begin or Accept.
  std::vector<double> f0_;
  std::vector<double> dfdt_;
  std::vector<double> jacobian_;  // n × n, row-major
  // 1/(γh)·I − J of the current attempt, and its factors.
  std::vector<double> matrix_;
  DenseLu lu_;
  // The stages of the last attempt, and the state and f of a stage.
  std::array<std::vector<double>, kStages> k_;
  std::vector<double> stage_y_;
  std::vector<double> stage_f_;
  // The dense output of the last accepted step: its ends and the two
  // coefficient vectors of the cubic.
  double t_old_ = 0.0;
  double h_old_ = 0.0;
  bool has_step_ = false;
  std::vector<double> y_old_;
  std::vector<double> y_end_;
  std::vector<double> d2_;
  std::vector<double> d3_;
  long evaluations_ = 0;
  long jacobians_ = 0;
};

}  // namespace solver
