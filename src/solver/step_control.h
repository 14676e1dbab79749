#pragma once

// The step-size controls of the binary64 engine: Hairer's PI control over
// the error norm for dopri5, dop853 and Rodas, England's own rule, and the
// stiffness test. Each judges one attempt; the integration loop applies
// the decisions.

#include "solver/ode_stepper.h"

namespace solver {

/// What a control makes of one attempt.
struct StepDecision {
  bool accepted = false;
  double h = 0.0;  ///< step size for the next attempt (same sign as before)
};

/// The parameters of the PI control of one method (Hairer's codes).
struct PiParameters {
  double beta = 0.0;         ///< weight of the previous step's error (PI)
  double safety = 0.9;       ///< the new step aims at this fraction of 1
  double min_factor = 0.2;   ///< the step shrinks at most to this factor
  double max_factor = 10.0;  ///< and grows at most by this one
};

/// dopri5: β = 0.04, factors 0.2 … 10; dop853: β = 0, 0.333 … 6; Rodas:
/// β = 0, 0.2 … 6. England has its own rule (EnglandControl).
PiParameters PiParametersOf(Method method);

/// Hairer's step-size control with Gustafsson's PI refinement: the factor
/// is err^(−α) · err_prev^β, α = 1/(q + 1) − 0.75 β for error order q,
/// times the safety factor and clipped to the factor limits; a rejected
/// step shrinks by err^(−1/(q + 1)) · safety (at most to min_factor), and
/// the step after a rejection does not grow.
class PiControl {
 public:
  PiControl(const PiParameters& parameters, int error_order);

  /// Forgets the previous errors, before a run.
  void Reset();

  /// Judges an attempt with step h (either sign) and error norm `error`
  /// (finite, >= 0): accepted when error <= 1.
  StepDecision Judge(double error, double h);

  /// Records a step rejected for a fault: the next accepted step does not
  /// grow either.
  void NoteRejection() { rejected_ = true; }

 private:
  PiParameters parameters_;
  double exponent_;
  double previous_error_ = 1e-4;
  bool rejected_ = false;
};

/// The program's own step rule on England's pair, over the range of a run:
/// s = norm^(−1/4) with the norm of EnglandStepper::Attempt (the error per
/// unit step). s < 1 shrinks h (times s when s > 0.5, else halved), never
/// below the lower bound |t1 − t0| / 1000000; the attempt is accepted when
/// s >= 1, then h grows (doubled for s >= 2, times s below), or when the
/// shrunk h is at most |t1 − t0| / 999999, so that the smallest step is
/// always taken.
class EnglandControl {
 public:
  /// For a run over `range` = |t1 − t0| > 0.
  explicit EnglandControl(double range);

  StepDecision Judge(double norm, double h) const;

  /// The smallest step the rule takes, |t1 − t0| / 1000000.
  double LowerBound() const { return lower_bound_; }

 private:
  double lower_bound_;
  double accept_limit_;
};

/// Hairer's stiffness test on the estimates |h · λ| of the accepted steps:
/// stiff once 15 steps have exceeded the method's limit (3.25 for dopri5,
/// 6.1 for dop853, about the edge of its stability region on the negative
/// axis), the count starting again after 6 steps in a row below it. As in
/// Hairer's codes the test looks at every 1000th step only, and at every
/// step while a count is running: a problem that the explicit method
/// finishes in a few hundred steps is not worth calling stiff, even where
/// stability holds its steps (van der Pol with μ = 10 at loose
/// tolerances), while μ = 1000 ends after about 1015 steps.
class StiffnessTest {
 public:
  /// The limit of `method`, or none (the test never fires) for a method
  /// without an estimate.
  explicit StiffnessTest(Method method);

  void Reset();

  /// Notes the estimate of an accepted step (negative: none); returns
  /// whether the problem is now judged stiff.
  bool Note(double ratio);

 private:
  double limit_;
  long steps_ = 0;
  int stiff_steps_ = 0;
  int calm_steps_ = 0;
};

}  // namespace solver
