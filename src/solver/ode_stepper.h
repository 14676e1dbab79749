#pragma once

// One method of the binary64 engine: a stepper attempts steps and, once one
// is accepted, holds its dense output. The one integration loop
// (OdeIntegrator, integrate_ode.h) drives every stepper and owns the step-size
// control.

#include <memory>
#include <span>

#include "model/method.h"
#include "solver/ode_system.h"

namespace solver {

/// The methods of the binary64 engine (dopri5, dop853, england, rodas).
using Method = model::Method;

/// The error tolerances: component i of a step's error is measured against
/// atol + rtol · max(|y_i|, |y_new_i|) (England: atol + rtol · |y_i|, per
/// unit step). Both >= 0; atol > 0 where a component can pass through 0.
struct Tolerances {
  double rtol = 1e-6;
  double atol = 1e-6;
};

/// One method. Work arrays are allocated by the constructor for n
/// components; no call allocates.
class OdeStepper {
 public:
  virtual ~OdeStepper() = default;

  /// The order q of the error estimate: the step-size factor goes with
  /// err^(−1/(q+1)) (4 for dopri5, 7 for dop853, 4 for England, 3 for Rodas4).
  virtual int ErrorOrder() const = 0;

  /// Begins a run at (t, y): methods that reuse the last stage of a step
  /// (FSAL) evaluate f here. Throws real::ArithmeticFault from f.
  virtual void Begin(OdeSystem& f, double t, std::span<const double> y) = 0;

  /// Attempts a step of size h (negative to integrate backward) from (t, y),
  /// the point of the last Begin or Accept: writes the new state into
  /// `y_new` and returns the error norm of the step, the root mean square
  /// over i of err_i / (atol + rtol · max(|y_i|, |y_new_i|)); the step is
  /// acceptable when it is at most 1. Dop853 blends its two estimates in
  /// that norm; England returns its error per unit step in the maximum
  /// norm instead, for its own rule (see EnglandStepper). A stage that
  /// faults throws real::ArithmeticFault; a norm or state that is not
  /// finite is returned as it is. Nothing of the accepted state changes.
  virtual double Attempt(OdeSystem& f,
                         double t,
                         std::span<const double> y,
                         double h,
                         std::span<double> y_new,
                         const Tolerances& tolerances) = 0;

  /// Accepts the last attempt, from (t, y) to (t + h, y_new): prepares the
  /// dense output of the step and what the next attempt reuses (the FSAL
  /// stage). Throws real::ArithmeticFault where f faults at the new point.
  virtual void Accept(OdeSystem& f,
                      double t,
                      std::span<const double> y,
                      double h,
                      std::span<const double> y_new) = 0;

  /// The dense output of the last accepted step at `t` inside it (its ends
  /// included), into `out`.
  virtual void Interpolate(double t, std::span<double> out) const = 0;

  /// After Accept: the estimate |h·λ| of the step against the dominant
  /// eigenvalue used by the stiffness test, or a negative value for a
  /// method without one (England, Rodas).
  virtual double StiffnessRatio() const { return -1.0; }

  /// Right-hand-side evaluations and Jacobians so far.
  virtual long Evaluations() const = 0;
  virtual long Jacobians() const { return 0; }
};

/// A stepper of `method` for n components.
std::unique_ptr<OdeStepper> MakeStepper(Method method, int n);

}  // namespace solver
