// Each method's steppers against the exact solution of x' = −y, y' = x:
// the global error with fixed steps, the dense output inside one step and
// the error estimate each fall at the method's order as the step halves.
#include "solver/ode_stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using testing::Oscillator;

const char* Name(Method method) {
  switch (method) {
    case Method::Dopri5:
      return "dopri5";
    case Method::Dop853:
      return "dop853";
    case Method::England:
      return "England";
    case Method::Rodas:
      return "Rodas";
  }
  return "?";
}

// Loose tolerances: with fixed steps the norm is not used.
const Tolerances kTolerances{1e-6, 1e-6};

// The largest error against (cos t, sin t) after `steps` fixed steps of
// h = t_end / steps from (1, 0).
double GlobalError(Method method, double t_end, int steps) {
  auto f = Oscillator();
  const auto stepper = MakeStepper(method, 2);
  std::vector<double> y = {1.0, 0.0};
  std::vector<double> y_new(2);
  const double h = t_end / steps;
  double t = 0.0;
  stepper->Begin(f, t, y);
  for (int i = 0; i < steps; ++i) {
    stepper->Attempt(f, t, y, h, y_new, kTolerances);
    stepper->Accept(f, t, y, h, y_new);
    y = y_new;
    t = (i + 1) * h;
  }
  return std::max(std::fabs(y[0] - std::cos(t)), std::fabs(y[1] - std::sin(t)));
}

struct OrderCase {
  Method method;
  double order;  // expected rate at which the error falls as h halves
  double t_end;  // integrated over [0, t_end]
  int steps;     // the coarsest of three step sizes
};

TEST(OdeStepperTest, GlobalErrorFallsAtTheMethodsOrder) {
  const OrderCase cases[] = {
      {Method::Dopri5, 5.0, 4.0, 16},
      {Method::Dop853, 8.0, 4.0, 6},
      {Method::England, 5.0, 4.0, 16},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(Name(c.method));
    const double e1 = GlobalError(c.method, c.t_end, c.steps);
    const double e2 = GlobalError(c.method, c.t_end, 2 * c.steps);
    const double e3 = GlobalError(c.method, c.t_end, 4 * c.steps);
    EXPECT_NEAR(std::log2(e1 / e2), c.order, 0.3) << e1 << " " << e2;
    EXPECT_NEAR(std::log2(e2 / e3), c.order, 0.3) << e2 << " " << e3;
  }
}

// One step of size h from the exact state at t0; the largest error of the
// dense output at several points inside the step against the exact
// solution, and the error norm of the attempt.
struct OneStep {
  double dense_error = 0.0;
  double norm = 0.0;
};

OneStep StepFromExact(Method method, double h) {
  auto f = Oscillator();
  const auto stepper = MakeStepper(method, 2);
  const double t0 = 0.3;
  const std::vector<double> y = {std::cos(t0), std::sin(t0)};
  std::vector<double> y_new(2);
  std::vector<double> out(2);
  stepper->Begin(f, t0, y);
  OneStep result;
  result.norm = stepper->Attempt(f, t0, y, h, y_new, kTolerances);
  stepper->Accept(f, t0, y, h, y_new);
  for (const double theta : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const double t = t0 + theta * h;
    stepper->Interpolate(t, out);
    result.dense_error =
        std::max({result.dense_error, std::fabs(out[0] - std::cos(t)),
                  std::fabs(out[1] - std::sin(t))});
  }
  return result;
}

struct LocalCase {
  Method method;
  double dense_order;  // the dense output's local error goes with h^(p+1)
  double norm_order;   // the error norm goes with h^(this)
  double h;            // the largest of three steps
};

TEST(OdeStepperTest, DenseOutputAndErrorEstimateFallAtTheirOrders) {
  const LocalCase cases[] = {
      {Method::Dopri5, 4.0, 5.0, 0.4},
      {Method::Dop853, 7.0, 8.0, 0.8},
      // Cubic Hermite; the norm is England's error per unit step.
      {Method::England, 3.0, 4.0, 0.4},
  };
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(Name(c.method));
    const OneStep s1 = StepFromExact(c.method, c.h);
    const OneStep s2 = StepFromExact(c.method, c.h / 2);
    const OneStep s3 = StepFromExact(c.method, c.h / 4);
    EXPECT_NEAR(std::log2(s1.dense_error / s2.dense_error), c.dense_order + 1,
                0.4);
    EXPECT_NEAR(std::log2(s2.dense_error / s3.dense_error), c.dense_order + 1,
                0.4);
    EXPECT_NEAR(std::log2(s1.norm / s2.norm), c.norm_order, 0.4);
    EXPECT_NEAR(std::log2(s2.norm / s3.norm), c.norm_order, 0.4);
  }
}

TEST(OdeStepperTest, DenseOutputMeetsTheStepsEnds) {
  for (const Method method :
       {Method::Dopri5, Method::Dop853, Method::England}) {
    SCOPED_TRACE(Name(method));
    auto f = Oscillator();
    const auto stepper = MakeStepper(method, 2);
    const std::vector<double> y = {0.6, -0.8};
    std::vector<double> y_new(2);
    std::vector<double> out(2);
    stepper->Begin(f, 1.0, y);
    stepper->Attempt(f, 1.0, y, -0.25, y_new, kTolerances);
    stepper->Accept(f, 1.0, y, -0.25, y_new);
    stepper->Interpolate(1.0, out);
    EXPECT_EQ(out, y);
    stepper->Interpolate(0.75, out);
    EXPECT_NEAR(out[0], y_new[0], 1e-15);
    EXPECT_NEAR(out[1], y_new[1], 1e-15);
  }
}

// On y' = λ y the estimate |h · λ| is exact: both slopes and both points
// of the estimate differ by λ times the same difference.
TEST(OdeStepperTest, StiffnessRatioIsHTimesLambdaOnALinearEquation) {
  struct Case {
    Method method;
    double lambda;
    double h;
  };
  const Case cases[] = {
      {Method::Dopri5, -50.0, 0.01},
      {Method::Dopri5, -3.0, -0.5},
      {Method::Dop853, -200.0, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.method));
    testing::FunctionSystem f(
        1, [&](double, std::span<const double> y, std::span<double> dydt) {
          dydt[0] = c.lambda * y[0];
        });
    const auto stepper = MakeStepper(c.method, 1);
    const std::vector<double> y = {1.0};
    std::vector<double> y_new(1);
    stepper->Begin(f, 0.0, y);
    stepper->Attempt(f, 0.0, y, c.h, y_new, kTolerances);
    stepper->Accept(f, 0.0, y, c.h, y_new);
    EXPECT_NEAR(stepper->StiffnessRatio(), std::fabs(c.h * c.lambda), 1e-9);
  }
  EXPECT_LT(MakeStepper(Method::England, 1)->StiffnessRatio(), 0.0);
}

}  // namespace
}  // namespace solver
