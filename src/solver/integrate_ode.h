#pragma once

// The one integration loop of the binary64 engine: every method, both
// directions, step-size control, faults in trial steps, the stiffness test
// and the step budget; an observer sees each accepted step with its dense
// output.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "real/fault.h"
#include "solver/initial_step.h"
#include "solver/ode_stepper.h"
#include "solver/ode_system.h"
#include "solver/step_control.h"

namespace solver {

/// How one run is to be made.
struct OdeSettings {
  Method method = Method::Dopri5;
  Tolerances tolerances;
  double first_step = 0.0;     ///< size of the first attempt (> 0), 0: estimate
  double max_step = 0.0;       ///< largest step size (> 0), 0: |t1 − t0|
  long max_steps = 100000;     ///< accepted steps before the run gives up
  bool stiffness_test = true;  ///< dopri5 and dop853 end on stiffness
};

/// Why a run ended.
enum class OdeEnd {
  Reached,     ///< at t1
  StepBudget,  ///< max_steps steps accepted before t1
  Fault,       ///< f faulted where no smaller step helps (see OdeOutcome)
  Stiff,       ///< dopri5 or dop853 found the problem stiff
  Stopped,     ///< the observer asked to stop
};

/// The result of a run; y holds the state at t.
struct OdeOutcome {
  OdeEnd end = OdeEnd::Reached;
  double t = 0.0;  ///< where the run ended (t1 exactly when Reached)
  real::Fault fault = real::Fault::StepTooSmall;  ///< for OdeEnd::Fault
  long accepted = 0;                              ///< accepted steps
  long rejected = 0;     ///< rejected attempts, faulted ones included
  long evaluations = 0;  ///< evaluations of f, the starting step's included
  long jacobians = 0;
  /// The size of the step the control would try next (> 0; 0 when no step
  /// was accepted): a run resumed from outcome.t goes on as this one would
  /// with it as settings.first_step.
  double next_step = 0.0;
};

/// An accepted step as the observer sees it. The spans and the dense
/// output are valid during the observer's call only.
struct OdeStep {
  double t_old = 0.0;
  double t_new = 0.0;
  std::span<const double> y_old;
  std::span<const double> y_new;
  const OdeStepper* stepper = nullptr;

  /// The dense output at t between t_old and t_new (ends included).
  void Interpolate(double t, std::span<double> out) const {
    stepper->Interpolate(t, out);
  }
};

/// Watches a run.
class OdeObserver {
 public:
  virtual ~OdeObserver() = default;

  /// The start of a run, before any evaluation of f.
  virtual void OnBegin(double /*t*/, std::span<const double> /*y*/) {}

  /// Each accepted step, in order; returns whether to go on (false ends
  /// the run with OdeEnd::Stopped at step.t_new). May throw (a cancel):
  /// the exception leaves Run with y holding step.y_new, and the
  /// integrator can run again.
  virtual bool OnStep(const OdeStep& step) = 0;
};

/// The integration loop for one method and n components. Allocates its
/// stepper and work arrays once; runs allocate nothing.
class OdeIntegrator {
 public:
  /// For `method` (MakeStepper) and n >= 1 components.
  OdeIntegrator(Method method, int n);

  /// With a stepper of `method` made elsewhere (owned from now on).
  OdeIntegrator(Method method, std::unique_ptr<OdeStepper> stepper, int n);

  /// Integrates y' = f(t, y) from (t0, y) towards t1 (either side of t0)
  /// with `settings` (its method must be this integrator's) and updates y
  /// in place to the state at outcome.t. The last step is shortened to end
  /// at t1 itself. Dopri5, Dop853 and Rodas control the step by the error
  /// norm (PiControl, first step from InitialStep unless given); England
  /// by its own rule (EnglandControl, first step |t1 − t0| / 100 unless
  /// given).
  ///
  /// A trial step whose f throws real::ArithmeticFault, or whose norm or
  /// state is not finite, is rejected and tried again with a quarter of
  /// the step; only when an attempt at the smallest step faults (16 · eps ·
  /// |t|, or England's lower bound) does the run end with OdeEnd::Fault
  /// and that fault (Overflow for a value that is not finite), at the
  /// start of that step. A fault of f at an accepted step's end (England,
  /// dop853: evaluated on acceptance) ends the run with OdeEnd::Fault at
  /// the start of that step, which the observer then has not seen. A step
  /// that no longer moves t (or a rejected one below the smallest step)
  /// ends it with real::Fault::StepTooSmall. Exceptions other than
  /// real::ArithmeticFault (from f or the observer) pass through.
  OdeOutcome Run(OdeSystem& f,
                 double t0,
                 double t1,
                 std::span<double> y,
                 const OdeSettings& settings,
                 OdeObserver& observer);

 private:
  struct Walk;

  OdeOutcome Loop(Walk& walk);
  double FirstStep(Walk& walk);
  // One attempt from walk.t and, if accepted, the move to its end: returns
  // the run's end where it ends.
  std::optional<OdeOutcome> TakeStep(Walk& walk);
  // Attempts walk.h: false when it faulted (walk.fault says how).
  bool Attempt(Walk& walk);
  // Accepts the attempt as a step to t_new and shows it to the observer.
  std::optional<OdeOutcome> Advance(Walk& walk, double t_new);
  double SmallestStep(const Walk& walk) const;

  Method method_;
  std::unique_ptr<OdeStepper> stepper_;
  PiControl pi_control_;
  StiffnessTest stiffness_test_;
  InitialStep initial_step_;
  std::vector<double> y_new_;
  std::vector<double> y_old_;
};

}  // namespace solver
