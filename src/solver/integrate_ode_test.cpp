// The one loop of the binary64 engine against known solutions: van der
// Pol's oscillator against a tight reference (and SciPy's DOP853 at 1e-14),
// the harmonic oscillator over ten periods, the stiff van der Pol equation,
// faults in trial steps, and how a run ends.
#include "solver/integrate_ode.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "real/arithmetic_fault.h"
#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using testing::FunctionObserver;
using testing::FunctionSystem;
using testing::NoObserver;

// A run and its dense output at given points.
struct Trajectory {
  OdeOutcome outcome;
  std::vector<double> y;                  // the state at outcome.t
  std::vector<std::array<double, 2>> at;  // at each checkpoint
  std::vector<double> t_steps;            // t_new of each step
};

Trajectory Solve(OdeSystem& f,
                 const OdeSettings& settings,
                 double t0,
                 double t1,
                 std::vector<double> y,
                 const std::vector<double>& checkpoints = {}) {
  Trajectory result;
  result.at.resize(checkpoints.size());
  FunctionObserver observer([&](const OdeStep& step) {
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
      const double t = checkpoints[i];
      if ((t - step.t_old) * (t - step.t_new) <= 0.0) {
        step.Interpolate(t, result.at[i]);
      }
    }
    result.t_steps.push_back(step.t_new);
    return true;
  });
  OdeIntegrator integrator(settings.method, static_cast<int>(y.size()));
  result.outcome = integrator.Run(f, t0, t1, y, settings, observer);
  result.y = y;
  return result;
}

OdeSettings Settings(Method method, double tolerance) {
  OdeSettings settings;
  settings.method = method;
  settings.tolerances = {tolerance, tolerance};
  return settings;
}

double MaxDifference(std::span<const double> a, std::span<const double> b) {
  double difference = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference = std::max(difference, std::fabs(a[i] - b[i]));
  }
  return difference;
}

const std::vector<double> kCheckpoints = {1.0, 5.0, 10.0, 15.0};

TEST(IntegrateOdeTest, VanDerPolAgreesWithATightReference) {
  auto f = testing::VanDerPol(3.0);
  const Trajectory reference = Solve(f, Settings(Method::Dop853, 1e-13), 0.0,
                                     20.0, {2.0, 0.0}, kCheckpoints);
  ASSERT_EQ(reference.outcome.end, OdeEnd::Reached);
  // SciPy's DOP853 at rtol = atol = 1e-14 (held to 2.2e-14).
  const std::array<double, 2> scipy_end = {1.3727924154245545,
                                           -0.42301524939244467};
  EXPECT_LT(MaxDifference(reference.y, scipy_end), 2e-11);
  const std::array<double, 2> scipy_at_10 = {1.7508147160417922,
                                             -0.27099443945234036};
  EXPECT_LT(MaxDifference(reference.at[2], scipy_at_10), 2e-11);

  const Trajectory dopri5 = Solve(f, Settings(Method::Dopri5, 1e-9), 0.0, 20.0,
                                  {2.0, 0.0}, kCheckpoints);
  ASSERT_EQ(dopri5.outcome.end, OdeEnd::Reached);
  EXPECT_EQ(dopri5.outcome.t, 20.0);
  EXPECT_LE(dopri5.outcome.accepted, 1500);
  EXPECT_LE(MaxDifference(dopri5.y, reference.y), 2e-7);
  for (std::size_t i = 0; i < kCheckpoints.size(); ++i) {
    SCOPED_TRACE(kCheckpoints[i]);
    EXPECT_LE(MaxDifference(dopri5.at[i], reference.at[i]), 2e-7);
  }
}

TEST(IntegrateOdeTest, Dop853KeepsTheOscillatorOnItsCircleForTenPeriods) {
  auto f = testing::Oscillator();
  const double t_end = 20.0 * std::numbers::pi;
  double worst = 0.0;
  std::vector<double> y = {1.0, 0.0};
  FunctionObserver observer([&](const OdeStep& step) {
    const std::array<double, 2> exact = {std::cos(step.t_new),
                                         std::sin(step.t_new)};
    worst = std::max(worst, MaxDifference(step.y_new, exact));
    return true;
  });
  OdeIntegrator integrator(Method::Dop853, 2);
  const OdeOutcome outcome = integrator.Run(
      f, 0.0, t_end, y, Settings(Method::Dop853, 1e-13), observer);
  EXPECT_EQ(outcome.end, OdeEnd::Reached);
  EXPECT_LE(worst, 1e-11);
}

TEST(IntegrateOdeTest, ARunStoppedEarlyResumesWithTheProposedStep) {
  auto f = testing::VanDerPol(1.0);
  std::vector<double> y = {2.0, 0.0};
  std::vector<double> sizes;
  FunctionObserver observer([&](const OdeStep& step) {
    sizes.push_back(step.t_new - step.t_old);
    return sizes.size() < 6;
  });
  OdeIntegrator integrator(Method::Dopri5, 2);
  OdeSettings settings = Settings(Method::Dopri5, 1e-9);
  const OdeOutcome stopped =
      integrator.Run(f, 0.0, 10.0, y, settings, observer);
  ASSERT_EQ(stopped.end, OdeEnd::Stopped);
  EXPECT_GT(stopped.next_step, 0.0);
  EXPECT_NE(stopped.next_step, sizes.back());
  // Resumed with it, the first attempt is that step (accepted here).
  settings.first_step = stopped.next_step;
  sizes.clear();
  integrator.Run(f, stopped.t, 10.0, y, settings, observer);
  ASSERT_FALSE(sizes.empty());
  EXPECT_NEAR(sizes.front(), stopped.next_step, 1e-12 * stopped.next_step);
}

TEST(IntegrateOdeTest, Dopri5EndsOnStiffVanDerPol) {
  auto f = testing::VanDerPol(1000.0);
  const Trajectory run =
      Solve(f, Settings(Method::Dopri5, 1e-6), 0.0, 3000.0, {2.0, 0.0});
  EXPECT_EQ(run.outcome.end, OdeEnd::Stiff);
  EXPECT_LT(run.outcome.accepted, 20000);
  EXPECT_LT(run.outcome.t, 3000.0);
  // The state is that of the last step the observer saw.
  ASSERT_FALSE(run.t_steps.empty());
  EXPECT_EQ(run.outcome.t, run.t_steps.back());
}

}  // namespace
}  // namespace solver
