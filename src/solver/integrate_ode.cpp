#include "solver/integrate_ode.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

#include "real/recovery_point.h"

namespace solver {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

bool AllFinite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(),
                     [](double v) { return std::isfinite(v); });
}

}  // namespace

// The state of one run.
struct OdeIntegrator::Walk {
  OdeSystem& f;
  std::span<double> y;  // the state at t
  const OdeSettings& settings;
  OdeObserver& observer;
  double t0 = 0.0;
  double t1 = 0.0;
  double direction = 1.0;
  double max_step = 0.0;
  double t = 0.0;     // the current point, start of the next attempt
  double h = 0.0;     // the next attempt's step, signed
  double norm = 0.0;  // error norm of the last attempt
  real::Fault fault = real::Fault::Overflow;  // of the last faulted attempt
  // Set only for England on a range that is not empty; the private methods test it to choose
  // between England's rule and the PI control.
  std::optional<EnglandControl> england;
  OdeOutcome outcome;

  Walk(OdeSystem& system,
       std::span<double> state,
       const OdeSettings& run_settings,
       OdeObserver& run_observer,
       double from,
       double to)
      : f(system),
        y(state),
        settings(run_settings),
        observer(run_observer),
        t0(from),
        t1(to),
        direction(to < from ? -1.0 : 1.0),
        max_step(run_settings.max_step > 0.0 ? run_settings.max_step
                                             : std::fabs(to - from)),
        t(from) {}

  OdeOutcome End(OdeEnd end) {
    outcome.end = end;
    outcome.t = t;
    return outcome;
  }
  OdeOutcome EndWithFault(real::Fault kind) {
    outcome.fault = kind;
    return End(OdeEnd::Fault);
  }
};

OdeIntegrator::OdeIntegrator(Method method, int n)
    : OdeIntegrator(method, MakeStepper(method, n), n) {}

// The null test sits in the initializer because initializers run before the assert in the body.
// stepper_ must stay declared before pi_control_, which reads it.
OdeIntegrator::OdeIntegrator(Method method,
                             std::unique_ptr<OdeStepper> stepper,
                             int n)
    : method_(method),
      stepper_(std::move(stepper)),
      pi_control_(PiParametersOf(method),
                  stepper_ ? stepper_->ErrorOrder() : 1),
      stiffness_test_(method),
      initial_step_(n),
      y_new_(static_cast<std::size_t>(n)),
      y_old_(static_cast<std::size_t>(n)) {
  assert(stepper_ != nullptr && n >= 1);
}

OdeOutcome OdeIntegrator::Run(OdeSystem& f,
                              double t0,
                              double t1,
                              std::span<double> y,
                              const OdeSettings& settings,
                              OdeObserver& observer) {
  assert(settings.method == method_);
  assert(y.size() == y_new_.size() &&
         f.Dimension() == static_cast<int>(y.size()));
  assert(std::isfinite(t0) && std::isfinite(t1));
  assert(settings.tolerances.atol >= 0.0 && settings.tolerances.rtol >= 0.0);
  // The counters run on from one run to the next, so this run's share is the difference from these
  // starting values.
  const long evaluations =
      stepper_->Evaluations() + initial_step_.Evaluations();
  const long jacobians = stepper_->Jacobians();
  Walk walk(f, y, settings, observer, t0, t1);
  if (method_ == Method::England && t1 != t0) {
    walk.england.emplace(std::fabs(t1 - t0));
  }
  observer.OnBegin(t0, y);
  OdeOutcome outcome = Loop(walk);
  outcome.evaluations =
      stepper_->Evaluations() + initial_step_.Evaluations() - evaluations;
  outcome.jacobians = stepper_->Jacobians() - jacobians;
  return outcome;
}

OdeOutcome OdeIntegrator::Loop(Walk& walk) {
  if (walk.t0 == walk.t1) {
    return walk.End(OdeEnd::Reached);
  }
  if (const auto fault = real::RunWithRecoveryPoint(
          [&] { stepper_->Begin(walk.f, walk.t, walk.y); })) {
    return walk.EndWithFault(*fault);
  }
  // Clears what an earlier run left behind, including one that an exception cut short.
  pi_control_.Reset();
  stiffness_test_.Reset();
  walk.h = FirstStep(walk);
  for (;;) {
    if (walk.outcome.accepted >= walk.settings.max_steps) {
      return walk.End(OdeEnd::StepBudget);
    }
    if (const auto end = TakeStep(walk)) {
      return *end;
    }
  }
}

double OdeIntegrator::FirstStep(Walk& walk) {
  double h = walk.settings.first_step;
  if (h <= 0.0) {
    h = walk.england
            ? std::fabs(walk.t1 - walk.t0) / 100.0
            : initial_step_.Estimate(walk.f, walk.t, walk.y, walk.direction,
                                     stepper_->ErrorOrder() + 1, walk.max_step,
                                     walk.settings.tolerances);
  }
  // The lower bound is applied last, so it wins over max_step where the two conflict.
  h = std::max(std::min(h, walk.max_step), SmallestStep(walk));
  return walk.direction * h;
}

std::optional<OdeOutcome> OdeIntegrator::TakeStep(Walk& walk) {
  // A step that would end just short of t1 is stretched to it, as in
  // Hairer's codes, but never beyond the largest step.
  const double rest = (walk.t1 - walk.t) * walk.direction;
  const bool last = rest <= std::min(1.01 * std::fabs(walk.h), walk.max_step);
  if (last) {
    walk.h = walk.t1 - walk.t;
  }
  if (!Attempt(walk)) {
    ++walk.outcome.rejected;
    const double smallest = SmallestStep(walk);
    if (std::fabs(walk.h) <= smallest) {
      return walk.EndWithFault(walk.fault);
    }
    walk.h = walk.direction * std::max(std::fabs(walk.h) / 4.0, smallest);
    pi_control_.NoteRejection();
    return std::nullopt;
  }
  const StepDecision decision = walk.england
                                    ? walk.england->Judge(walk.norm, walk.h)
                                    : pi_control_.Judge(walk.norm, walk.h);
  if (!decision.accepted) {
    ++walk.outcome.rejected;
    if (std::fabs(decision.h) < SmallestStep(walk)) {
      return walk.EndWithFault(real::Fault::StepTooSmall);
    }
    walk.h = decision.h;
    return std::nullopt;
  }
  walk.outcome.next_step = std::min(std::fabs(decision.h), walk.max_step);
  if (const auto end = Advance(walk, last ? walk.t1 : walk.t + walk.h)) {
    return end;
  }
  walk.h = walk.direction * walk.outcome.next_step;
  return std::nullopt;
}

bool OdeIntegrator::Attempt(Walk& walk) {
  if (const auto fault = real::RunWithRecoveryPoint([&] {
        walk.norm = stepper_->Attempt(walk.f, walk.t, walk.y, walk.h, y_new_,
                                      walk.settings.tolerances);
      })) {
    walk.fault = *fault;
    return false;
  }
  // Arithmetic that gives an infinity or a NaN need not throw, so the results are checked too.
  if (!std::isfinite(walk.norm) || !AllFinite(y_new_)) {
    walk.fault = real::Fault::Overflow;
    return false;
  }
  return true;
}

std::optional<OdeOutcome> OdeIntegrator::Advance(Walk& walk, double t_new) {
  // At t = 1e16 doubles are 2 apart, so a step of 0.04 would leave t where it is.
  if (t_new == walk.t) {
    return walk.EndWithFault(real::Fault::StepTooSmall);
  }
  // Must come before y, t and the count change, so that a fault here leaves the run at the step's
  // start.
  if (const auto fault = real::RunWithRecoveryPoint(
          [&] { stepper_->Accept(walk.f, walk.t, walk.y, walk.h, y_new_); })) {
    return walk.EndWithFault(*fault);
  }
  std::copy(walk.y.begin(), walk.y.end(), y_old_.begin());
  std::copy(y_new_.begin(), y_new_.end(), walk.y.begin());
  const OdeStep step{walk.t, t_new, y_old_, walk.y, stepper_.get()};
  walk.t = t_new;
  ++walk.outcome.accepted;
  // The step is already committed, so an observer that throws leaves y at the step's end. Its stop
  // takes precedence over reaching t1, and reaching t1 over stiffness.
  if (!walk.observer.OnStep(step)) {
    return walk.End(OdeEnd::Stopped);
  }
  if (t_new == walk.t1) {
    return walk.End(OdeEnd::Reached);
  }
  if (walk.settings.stiffness_test &&
      stiffness_test_.Note(stepper_->StiffnessRatio())) {
    return walk.End(OdeEnd::Stiff);
  }
  return std::nullopt;
}

double OdeIntegrator::SmallestStep(const Walk& walk) const {
  if (walk.england) {
    return walk.england->LowerBound();
  }
  // At t = 1 this is about 3.6e-15; the inner maximum keeps the bound above zero at t = 0.
  return 16.0 * kEpsilon *
         std::max(std::fabs(walk.t), std::numeric_limits<double>::min());
}

}  // namespace solver
