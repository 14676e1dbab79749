// How a run of the one loop ends: exactly at t1 in either direction, on its
// step budget, when the observer stops or throws, and on faults of f, which
// in a trial step only shrink the step.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "real/arithmetic_fault.h"
#include "solver/integrate_ode.h"
#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using testing::FunctionObserver;
using testing::FunctionSystem;
using testing::NoObserver;

const Method kMethods[] = {Method::Dopri5, Method::Dop853, Method::England};

OdeSettings Settings(Method method, double tolerance) {
  OdeSettings settings;
  settings.method = method;
  settings.tolerances = {tolerance, tolerance};
  return settings;
}

// The oscillator, counting its evaluations.
struct CountingOscillator {
  long calls = 0;
  // The lambda holds this object's address, so a copy of the object would still count into the
  // original's calls.
  FunctionSystem f{
      2, [this](double, std::span<const double> y, std::span<double> dydt) {
        ++calls;
        dydt[0] = -y[1];
        dydt[1] = y[0];
      }};
};

TEST(IntegrateOdeEndTest, EndsExactlyAtT1InBothDirections) {
  struct Case {
    double t0;
    double t1;
  };
  // 0.1 * 7.0 gives 0.7000000000000001 and 10.0 / 3.0 is rounded too, so a plain sum of steps
  // could miss these ends by a last digit. The second case runs backwards.
  const Case cases[] = {{0.3, 0.1 * 7.0}, {0.3, -2.7}, {-1.0, 10.0 / 3.0}};
  for (const Method method : kMethods) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(method) << ": "
                                        << c.t0 << " to " << c.t1);
      CountingOscillator oscillator;
      std::vector<double> y = {std::cos(c.t0), std::sin(c.t0)};
      std::vector<double> t_steps;
      FunctionObserver observer([&](const OdeStep& step) {
        t_steps.push_back(step.t_new);
        return true;
      });
      OdeIntegrator integrator(method, 2);
      const OdeOutcome outcome = integrator.Run(
          oscillator.f, c.t0, c.t1, y, Settings(method, 1e-9), observer);
      EXPECT_EQ(outcome.end, OdeEnd::Reached);
      // Exact equality is meant, since the last step is handed t1 itself and not a sum.
      EXPECT_EQ(outcome.t, c.t1);
      ASSERT_FALSE(t_steps.empty());
      EXPECT_EQ(t_steps.back(), c.t1);
      EXPECT_EQ(static_cast<long>(t_steps.size()), outcome.accepted);
      const double direction = c.t1 > c.t0 ? 1.0 : -1.0;
      for (std::size_t i = 1; i < t_steps.size(); ++i) {
        // The factor lets one strict check cover both directions; a step that did not move t would
        // fail it.
        EXPECT_GT((t_steps[i] - t_steps[i - 1]) * direction, 0.0);
      }
      // The tolerance of 1e-9 applies to single steps, so the end state is allowed a hundred times
      // that for errors that add up.
      EXPECT_NEAR(y[0], std::cos(c.t1), 1e-7);
      EXPECT_NEAR(y[1], std::sin(c.t1), 1e-7);
      // Covers the stepper's evaluations and those of the first step's estimate, which Run adds
      // together.
      EXPECT_EQ(outcome.evaluations, oscillator.calls);
    }
  }
}

// The range runs backwards, so the cap must hold for negative steps as well; at 0.1 each, the run
// needs about 50 steps or more.
TEST(IntegrateOdeEndTest, NoStepExceedsTheLargestStep) {
  for (const Method method : kMethods) {
    SCOPED_TRACE(static_cast<int>(method));
    auto f = testing::Oscillator();
    std::vector<double> y = {1.0, 0.0};
    OdeSettings settings = Settings(method, 1e-3);
    settings.max_step = 0.1;
    double largest = 0.0;
    FunctionObserver observer([&](const OdeStep& step) {
      largest = std::max(largest, std::fabs(step.t_new - step.t_old));
      return true;
    });
    OdeIntegrator integrator(method, 2);
    EXPECT_EQ(integrator.Run(f, 0.0, -5.0, y, settings, observer).end,
              OdeEnd::Reached);
    // Times are rounded, so a step of 0.1 can look slightly longer. Between 2 and 4 doubles are
    // 2^-51 apart, and the multiple nearest to 0.1 lies about 9e-17 above it, within the roughly
    // 1e-16 allowed here.
    EXPECT_LE(largest, 0.1 * (1.0 + 1e-15));
  }
}

// Loop returns before the stepper begins or a first step is estimated, so f is never called.
TEST(IntegrateOdeEndTest, AnEmptyRangeIsReachedWithoutEvaluations) {
  auto f = testing::Oscillator();
  std::vector<double> y = {1.0, 0.0};
  NoObserver observer;
  OdeIntegrator integrator(Method::Dopri5, 2);
  const OdeOutcome outcome =
      integrator.Run(f, 2.0, 2.0, y, Settings(Method::Dopri5, 1e-6), observer);
  EXPECT_EQ(outcome.end, OdeEnd::Reached);
  EXPECT_EQ(outcome.t, 2.0);
  EXPECT_EQ(outcome.evaluations, 0);
}

// The observer sees `stop_at` steps; the run ends by `end`: the budget, or
// the observer returning false or throwing on that step.
enum class Stop { Budget, Return, Throw };

TEST(IntegrateOdeEndTest, EndsOnTheBudgetOrWhenTheObserverStops) {
  const Stop stops[] = {Stop::Budget, Stop::Return, Stop::Throw};
  for (const Method method : kMethods) {
    for (const Stop stop : stops) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(method) << " "
                                        << static_cast<int>(stop));
      auto f = testing::Oscillator();
      std::vector<double> y = {1.0, 0.0};
      OdeSettings settings = Settings(method, 1e-8);
      if (stop == Stop::Budget) {
        // The observer keeps returning true in this case; Loop itself stops before a fourth step.
        settings.max_steps = 3;
      }
      long steps = 0;
      double t_last = 0.0;
      std::vector<double> y_last;
      FunctionObserver observer([&](const OdeStep& step) {
        ++steps;
        t_last = step.t_new;
        // The spans are valid only during the call, so the values are copied out.
        y_last.assign(step.y_new.begin(), step.y_new.end());
        if (steps == 3 && stop == Stop::Throw) {
          // OnStep runs outside any recovery point and this is no ArithmeticFault, so the
          // exception leaves Run.
          throw std::runtime_error("cancelled");
        }
        // False only on the third step of the Return case, where 3 < 3 fails and so does the
        // second test.
        return steps < 3 || stop != Stop::Return;
      });
      OdeIntegrator integrator(method, 2);
      if (stop == Stop::Throw) {
        EXPECT_THROW(integrator.Run(f, 0.0, 10.0, y, settings, observer),
                     std::runtime_error);
      } else {
        const OdeOutcome outcome =
            integrator.Run(f, 0.0, 10.0, y, settings, observer);
        EXPECT_EQ(outcome.end,
                  stop == Stop::Budget ? OdeEnd::StepBudget : OdeEnd::Stopped);
        EXPECT_EQ(outcome.accepted, 3);
        EXPECT_EQ(outcome.t, t_last);
      }
      EXPECT_EQ(steps, 3);
      // Holds after a throw as well, because y is updated before the observer is called.
      EXPECT_EQ(y, y_last);
    }
  }
}

// After a run left by an exception the integrator runs as a new one.
TEST(IntegrateOdeEndTest, RunsAgainAfterAnObserverThrew) {
  for (const Method method : kMethods) {
    SCOPED_TRACE(static_cast<int>(method));
    auto f = testing::VanDerPol(3.0);
    const OdeSettings settings = Settings(method, 1e-7);
    OdeIntegrator used(method, 2);
    std::vector<double> y = {2.0, 0.0};
    FunctionObserver thrower([](const OdeStep& step) -> bool {
      // Throwing past t = 1 leaves the stepper and the step control in the middle of a run, with
      // whatever they have gathered so far.
      if (step.t_new > 1.0) {
        throw std::runtime_error("cancelled");
      }
      return true;
    });
    EXPECT_THROW(used.Run(f, 0.0, 5.0, y, settings, thrower),
                 std::runtime_error);
    NoObserver observer;
    y = {2.0, 0.0};
    const OdeOutcome again = used.Run(f, 0.0, 5.0, y, settings, observer);
    std::vector<double> y_fresh = {2.0, 0.0};
    OdeIntegrator fresh(method, 2);
    const OdeOutcome first =
        fresh.Run(f, 0.0, 5.0, y_fresh, settings, observer);
    EXPECT_EQ(again.accepted, first.accepted);
    EXPECT_EQ(again.rejected, first.rejected);
    // Equal counts need all carried state to start afresh: the stepper through Begin, the controls
    // through Reset, and the evaluations by taking a difference.
    EXPECT_EQ(again.evaluations, first.evaluations);
    EXPECT_EQ(y, y_fresh);
  }
}

}  // namespace
}  // namespace solver
