// The step controls: England's rule against the program's own ControlStep,
// the PI control's limits, and the stiffness test's counting.
#include "solver/step_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solver/integrator.h"

namespace solver {
namespace {

// The binary64 rule decides as ControlStep does for the Real6 pair, with
// the factor s = norm^(−1/4), over a range of 1 (smallest step 1e-6).
TEST(StepControlTest, EnglandRuleIsTheProgramsRule) {
  struct Case {
    double s;
    double h;
  };
  const Case cases[] = {
      {1e9, 0.01},   {2.0, 0.01}, {1.5, -0.01},  {1.0, 0.01},
      {0.75, 0.01},  {0.5, 0.01}, {0.25, -0.01}, {0.9, 1.05e-6},
      {0.3, 1.5e-6}, {0.7, 1e-6}, {3.0, 1e-6},
  };
  const EnglandControl control(1.0);
  const IntegrationInput input{0.0L, 1.0L, 0.0L, 1e-6L};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "s " << c.s << ", h " << c.h);
    const StepDecision decision = control.Judge(std::pow(c.s, -4.0), c.h);
    // ControlStep works on positive steps; a negative one mirrors it.
    const StepControl expected = ControlStep(c.s, std::fabs(c.h), input);
    EXPECT_EQ(decision.accepted, expected.accepted);
    EXPECT_NEAR(std::fabs(decision.h), static_cast<double>(expected.h),
                1e-9 * std::fabs(decision.h));
    EXPECT_EQ(std::signbit(decision.h), std::signbit(c.h));
  }
  EXPECT_EQ(control.Judge(0.0, 0.25).h, 0.5);
}

TEST(StepControlTest, PiControlKeepsItsFactorLimits) {
  struct Case {
    Method method;
    double error;
    bool accepted;
    double factor;  // h_new / h
  };
  const Case cases[] = {
      {Method::Dopri5, 0.0, true, 10.0},
      {Method::Dopri5, 1e30, false, 0.2},
      {Method::Dop853, 0.0, true, 6.0},
      {Method::Dop853, 1e30, false, 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.method) << ", error " << c.error);
    for (const double h : {0.5, -0.5}) {
      PiControl control(PiParametersOf(c.method),
                        c.method == Method::Dopri5 ? 4 : 7);
      const StepDecision decision = control.Judge(c.error, h);
      EXPECT_EQ(decision.accepted, c.accepted);
      EXPECT_NEAR(decision.h / h, c.factor, 1e-3);
    }
  }
}

TEST(StepControlTest, PiControlDoesNotGrowRightAfterARejection) {
  PiControl control(PiParametersOf(Method::Dopri5), 4);
  const StepDecision rejected = control.Judge(3.0, 0.1);
  ASSERT_FALSE(rejected.accepted);
  EXPECT_LT(rejected.h, 0.1);
  const StepDecision accepted = control.Judge(1e-6, rejected.h);
  EXPECT_TRUE(accepted.accepted);
  EXPECT_EQ(accepted.h, rejected.h);
  // The next accepted step grows again.
  EXPECT_GT(control.Judge(1e-6, accepted.h).h, accepted.h);
  control.NoteRejection();
  EXPECT_EQ(control.Judge(1e-6, 0.2).h, 0.2);
}

// The step (1-based) at which the test first finds stiffness, when step k
// has the estimate ratio(k), or 0 when it never does within 5000 steps.
long FirstStiffStep(Method method, double (*ratio)(long)) {
  StiffnessTest test(method);
  for (long k = 1; k <= 5000; ++k) {
    if (test.Note(ratio(k))) {
      return k;
    }
  }
  return 0;
}

TEST(StepControlTest, StiffnessTestCountsFifteenStiffSteps) {
  struct Case {
    const char* name;
    Method method;
    double (*ratio)(long);
    long first_stiff;
  };
  const Case cases[] = {
      {"always above", Method::Dopri5, [](long) { return 4.0; }, 1014},
      {"under dop853's limit", Method::Dop853, [](long) { return 4.0; }, 0},
      {"above dop853's limit", Method::Dop853, [](long) { return 7.0; }, 1014},
      {"no estimate", Method::England, [](long) { return -1.0; }, 0},
      // Five calm steps do not reset the count; six do, and the test waits
      // for step 2000 again.
      {"five calm", Method::Dopri5,
       [](long k) { return k >= 1010 && k < 1015 ? 1.0 : 4.0; }, 1019},
      {"six calm", Method::Dopri5,
       [](long k) { return k >= 1010 && k < 1016 ? 1.0 : 4.0; }, 2014},
      {"calm at the 1000th", Method::Dopri5,
       [](long k) { return k == 1000 ? 1.0 : 4.0; }, 2014},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstStiffStep(c.method, c.ratio), c.first_stiff);
  }
}

}  // namespace
}  // namespace solver
