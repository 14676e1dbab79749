// Faults of f in the one loop: in a trial step they only shrink the step;
// a run ends on one only where the smallest step faults, or where f faults
// at an accepted step's end, or at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "real/arithmetic_fault.h"
#include "solver/integrate_ode.h"
#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using real::Fault;
using testing::FunctionObserver;
using testing::FunctionSystem;
using testing::NoObserver;

OdeSettings Settings(Method method, double tolerance, double first_step) {
  OdeSettings settings;
  settings.method = method;
  settings.tolerances = {tolerance, tolerance};
  settings.first_step = first_step;
  return settings;
}

// y' = −y, undefined (InvalidOperation) for y < 0 as a square root would
// be: a first step of the whole range makes a stage negative.
FunctionSystem DecayUndefinedBelowZero() {
  return FunctionSystem(
      1, [](double, std::span<const double> y, std::span<double> dydt) {
        if (y[0] < 0.0) {
          real::RaiseFault(Fault::InvalidOperation);
        }
        dydt[0] = -y[0];
      });
}

// y' = −y³ from 1e100: a first step of 1 takes a stage to about −1e300,
// where f overflows to an infinity. The solution is 1 / sqrt(2t + 1e-200).
FunctionSystem CubicDecay() {
  return FunctionSystem(
      1, [](double, std::span<const double> y, std::span<double> dydt) {
        dydt[0] = -y[0] * y[0] * y[0];
      });
}

TEST(IntegrateOdeFaultTest, AFaultInATrialStepShrinksTheStep) {
  struct Case {
    const char* name;
    Method method;
    FunctionSystem (*system)();
    double y0;
    double t1;
    OdeEnd end;
    double y1;  // the solution at t1 when reached
  };
  const double decayed = std::exp(-10.0);
  const double cubic = 1.0 / std::sqrt(2.0);
  const Case cases[] = {
      {"decay dopri5", Method::Dopri5, DecayUndefinedBelowZero, 1.0, 10.0,
       OdeEnd::Reached, decayed},
      {"decay dop853", Method::Dop853, DecayUndefinedBelowZero, 1.0, 10.0,
       OdeEnd::Reached, decayed},
      {"decay England", Method::England, DecayUndefinedBelowZero, 1.0, 10.0,
       OdeEnd::Reached, decayed},
      {"cubic dopri5", Method::Dopri5, CubicDecay, 1e100, 1.0, OdeEnd::Reached,
       cubic},
      {"cubic dop853", Method::Dop853, CubicDecay, 1e100, 1.0, OdeEnd::Reached,
       cubic},
      // England's steps stop at a millionth of the range, which still
      // overflows from 1e100.
      {"cubic England", Method::England, CubicDecay, 1e100, 1.0, OdeEnd::Fault,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FunctionSystem f = c.system();
    std::vector<double> y = {c.y0};
    NoObserver observer;
    OdeIntegrator integrator(c.method, 1);
    // From 1e100 the problem is stiff at first, which is not the point.
    OdeSettings settings = Settings(c.method, 1e-9, c.t1);
    settings.stiffness_test = false;
    const OdeOutcome outcome =
        integrator.Run(f, 0.0, c.t1, y, settings, observer);
    EXPECT_EQ(outcome.end, c.end);
    EXPECT_GT(outcome.rejected, 0);
    if (c.end == OdeEnd::Reached) {
      EXPECT_NEAR(y[0], c.y1, 1e-8 + 1e-7 * c.y1);
    } else {
      EXPECT_EQ(outcome.fault, Fault::Overflow);
      EXPECT_EQ(outcome.t, 0.0);
      EXPECT_EQ(y[0], c.y0);
    }
  }
}

// y' = −1 from y = 1, undefined below 0: the run ends with the fault where
// the solution reaches 0, at t = 1, within the smallest step's reach.
TEST(IntegrateOdeFaultTest, EndsWhereEvenTheSmallestStepFaults) {
  struct Case {
    Method method;
    double reach;  // how close to t = 1 the run ends
  };
  const Case cases[] = {
      {Method::Dopri5, 1e-12},
      {Method::Dop853, 1e-12},
      // England's smallest step is a millionth of the range.
      {Method::England, 1e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    FunctionSystem f(
        1, [](double, std::span<const double> y, std::span<double> dydt) {
          if (y[0] < 0.0) {
            real::RaiseFault(Fault::InvalidOperation);
          }
          dydt[0] = -1.0;
        });
    std::vector<double> y = {1.0};
    NoObserver observer;
    OdeIntegrator integrator(c.method, 1);
    const OdeOutcome outcome =
        integrator.Run(f, 0.0, 2.0, y, Settings(c.method, 1e-9, 0.0), observer);
    EXPECT_EQ(outcome.end, OdeEnd::Fault);
    EXPECT_EQ(outcome.fault, Fault::InvalidOperation);
    EXPECT_NEAR(outcome.t, 1.0, c.reach);
    EXPECT_NEAR(y[0], 1.0 - outcome.t, 1e-14);
  }
}

// England and dop853 evaluate f at the new point on acceptance: a fault
// there (the `call`-th evaluation, the first step's) ends the run at the
// step's start, which the observer has not left.
TEST(IntegrateOdeFaultTest, AFaultOnAcceptanceEndsAtTheStepsStart) {
  struct Case {
    Method method;
    long call;
  };
  const Case cases[] = {{Method::England, 7}, {Method::Dop853, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    long calls = 0;
    FunctionSystem f(
        2, [&](double, std::span<const double> y, std::span<double> dydt) {
          if (++calls == c.call) {
            real::RaiseFault(Fault::DivisionByZero);
          }
          dydt[0] = -y[1];
          dydt[1] = y[0];
        });
    std::vector<double> y = {1.0, 0.0};
    long steps = 0;
    FunctionObserver observer([&](const OdeStep&) { return ++steps > 0; });
    OdeIntegrator integrator(c.method, 2);
    const OdeOutcome outcome = integrator.Run(
        f, 0.0, 1.0, y, Settings(c.method, 1e-6, 1e-3), observer);
    EXPECT_EQ(outcome.end, OdeEnd::Fault);
    EXPECT_EQ(outcome.fault, Fault::DivisionByZero);
    EXPECT_EQ(outcome.t, 0.0);
    EXPECT_EQ(outcome.accepted, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(y, (std::vector<double>{1.0, 0.0}));
  }
}

TEST(IntegrateOdeFaultTest, AFaultOrAnInfinityAtTheStartEndsThere) {
  struct Case {
    bool throws;  // else f is infinite
    Fault fault;
  };
  const Case cases[] = {{true, Fault::DivisionByZero},
                        {false, Fault::Overflow}};
  for (const Method method :
       {Method::Dopri5, Method::Dop853, Method::England}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << static_cast<int>(method) << " " << c.throws);
      FunctionSystem f(
          1, [&](double, std::span<const double>, std::span<double> dydt) {
            if (c.throws) {
              real::RaiseFault(Fault::DivisionByZero);
            }
            dydt[0] = HUGE_VAL;
          });
      std::vector<double> y = {1.0};
      NoObserver observer;
      OdeIntegrator integrator(method, 1);
      const OdeOutcome outcome =
          integrator.Run(f, 0.5, 1.0, y, Settings(method, 1e-6, 0.0), observer);
      EXPECT_EQ(outcome.end, OdeEnd::Fault);
      EXPECT_EQ(outcome.fault, c.fault);
      EXPECT_EQ(outcome.t, 0.5);
      EXPECT_EQ(y[0], 1.0);
    }
  }
}

// y' = y² from 1 blows up at t = 1: the step shrinks towards the pole until
// the error control or an overflow can go no further.
TEST(IntegrateOdeFaultTest, ABlowUpEndsAtThePole) {
  for (const Method method :
       {Method::Dopri5, Method::Dop853, Method::England}) {
    SCOPED_TRACE(static_cast<int>(method));
    FunctionSystem f(1, [](double, std::span<const double> y,
                           std::span<double> dydt) { dydt[0] = y[0] * y[0]; });
    std::vector<double> y = {1.0};
    NoObserver observer;
    OdeIntegrator integrator(method, 1);
    const OdeOutcome outcome =
        integrator.Run(f, 0.0, 2.0, y, Settings(method, 1e-8, 0.0), observer);
    EXPECT_EQ(outcome.end, OdeEnd::Fault);
    EXPECT_NEAR(outcome.t, 1.0, 1e-3);
    EXPECT_GT(y[0], 1e3);
  }
}

// A range so narrow against t that England's step no longer moves t.
TEST(IntegrateOdeFaultTest, AStepThatDoesNotMoveTEndsTheRun) {
  auto f = testing::Oscillator();
  std::vector<double> y = {1.0, 0.0};
  NoObserver observer;
  OdeIntegrator integrator(Method::England, 2);
  const OdeOutcome outcome = integrator.Run(
      f, 1e16, 1e16 + 4.0, y, Settings(Method::England, 1e-6, 0.0), observer);
  EXPECT_EQ(outcome.end, OdeEnd::Fault);
  EXPECT_EQ(outcome.fault, Fault::StepTooSmall);
  EXPECT_EQ(outcome.t, 1e16);
}

}  // namespace
}  // namespace solver
