/*
 * Measures the stepper's accuracy, dense output, fault reporting and work counts on problems whose
 * answers are known. The small problems have closed-form solutions, so errors at two step sizes
 * give the observed order directly; the stiff ones run through Drive and are held to tabulated
 * values or to a second run. Each measurement builds its own stepper, because the stepper carries
 * state from call to call: Begin comes first, Accept must follow the Attempt whose stages it turns
 * into dense output, and Interpolate needs an accepted step.
 */
#include "solver/rodas_stepper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "real/arithmetic_fault.h"
#include "real/fault.h"
#include "solver/rodas_test_support.h"

namespace solver {
namespace {

using test_problems::Drive;
using test_problems::DriveResult;
using test_problems::Robertson;
using test_problems::VanDerPol;

// A system given by lambdas, with its exact Jacobian and ∂f/∂t.
using Field =
    std::function<void(double, std::span<const double>, std::span<double>)>;
using Derivatives = std::function<void(double,
                                       std::span<const double>,
                                       std::span<double>,
                                       std::span<double>)>;

// Overriding Jacobian replaces the forward-difference default, so Evaluate is called just by the
// stepper itself and the evaluation counts checked below come out exact. Both functions are stored
// by value and may outlive the caller's lambdas.
class LambdaSystem final : public OdeSystem {
 public:
  LambdaSystem(int n, Field f, Derivatives d)
      : n_(n), f_(std::move(f)), d_(std::move(d)) {}
  int Dimension() const override { return n_; }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> dydt) override {
    f_(t, y, dydt);
  }
  void Jacobian(double t,
                std::span<const double> y,
                std::span<double> jacobian,
                std::span<double> dfdt) override {
    d_(t, y, jacobian, dfdt);
  }

 private:
  int n_;
  Field f_;
  Derivatives d_;
};

// A non-stiff problem with its exact solution, from t = 0.
struct Problem {
  std::string name;
  int n;
  Field f;
  Derivatives d;
  // Also supplies the start value of each run, so it must hold at t = 0, at t = 0.3 and for
  // negative t.
  std::function<std::vector<double>(double)> exact;
};

std::vector<Problem> NonStiffProblems() {
  return {
      {"linear, with t: y' = sin t - y", 1,
       [](double t, auto y, auto dy) { dy[0] = std::sin(t) - y[0]; },
       [](double t, auto, auto jac, auto dfdt) {
         jac[0] = -1.0;
         dfdt[0] = std::cos(t);
       },
       [](double t) {
         // At t = 0 this is 1.5 - 0.5 = 1.
         return std::vector{1.5 * std::exp(-t) +
                            0.5 * (std::sin(t) - std::cos(t))};
       }},
      {"nonlinear, with t: y' = -2 t y^2", 1,
       [](double t, auto y, auto dy) { dy[0] = -2.0 * t * y[0] * y[0]; },
       [](double t, auto y, auto jac, auto dfdt) {
         jac[0] = -4.0 * t * y[0];
         dfdt[0] = -2.0 * y[0] * y[0];
       },
       [](double t) { return std::vector{1.0 / (1.0 + t * t)}; }},
      {"nonlinear 2-D: rotation at speed |u|^2", 2,
       [](double, auto u, auto du) {
         const double r2 = u[0] * u[0] + u[1] * u[1];
         du[0] = -u[1] * r2;
         du[1] = u[0] * r2;
       },
       [](double, auto u, auto jac, auto dfdt) {
         const double r2 = u[0] * u[0] + u[1] * u[1];
         // Row-major: entries 0 and 1 are the derivatives of du[0] by u[0] and u[1], entries 2 and
         // 3 those of du[1].
         jac[0] = -2.0 * u[0] * u[1];
         jac[1] = -r2 - 2.0 * u[1] * u[1];
         jac[2] = r2 + 2.0 * u[0] * u[0];
         jac[3] = 2.0 * u[0] * u[1];
         dfdt[0] = dfdt[1] = 0.0;
       },
       [](double t) {
         // The velocity is perpendicular to u, so |u|^2 keeps its start value 1 and the rotation
         // runs at unit speed from (1, 0).
         return std::vector{std::cos(t), std::sin(t)};
       }},
  };
}

// The largest componentwise distance. The length of `a` sets the loop, so `b` must be at least as
// long; empty input gives 0.
double MaxDifference(std::span<const double> a, std::span<const double> b) {
  double d = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    d = std::max(d, std::fabs(a[i] - b[i]));
  }
  return d;
}

// For calls that discard the error norm. The tolerances scale that norm and leave y_new untouched;
// an atol of 1 keeps the divisor at 1 or more.
const Tolerances kIgnoreError{1.0, 1.0};

// The error at t_end after `steps` equal steps, every one accepted.
double FixedStepError(const Problem& p, double t_end, int steps) {
  LambdaSystem system(p.n, p.f, p.d);
  RodasStepper stepper(p.n);
  std::vector<double> y = p.exact(0.0);
  std::vector<double> y_new(p.n);
  const double h = t_end / steps;
  stepper.Begin(system, 0.0, y);
  for (int i = 0; i < steps; ++i) {
    // The time is i * h rather than a running sum, so rounding does not build up over the steps. A
    // negative t_end makes h negative: -2 in 40 steps gives h = -0.05.
    stepper.Attempt(system, i * h, y, h, y_new, kIgnoreError);
    stepper.Accept(system, i * h, y, h, y_new);
    y = y_new;
  }
  return MaxDifference(y, p.exact(t_end));
}

TEST(RodasStepperTest, ConvergesAtOrderFour) {
  for (const Problem& p : NonStiffProblems()) {
    // Forward and backward (negative steps).
    for (const double t_end : {2.0, -2.0}) {
      SCOPED_TRACE(p.name + ", to t = " + std::to_string(t_end));
      // Four times the steps; the rotation's error of order 5 still shows
      // at 20 steps.
      const double coarse = FixedStepError(p, t_end, 40);
      const double fine = FixedStepError(p, t_end, 160);
      // The step shrinks by 4 = 2^2, hence the division by 2: at order 4 the error falls by 4^4 =
      // 256, and log2(256) / 2 = 4. The bounds 3.5 and 4.5 admit ratios between 128 and 512.
      const double order = std::log2(coarse / fine) / 2.0;
      EXPECT_GT(order, 3.5) << coarse << " -> " << fine;
      EXPECT_LT(order, 4.5) << coarse << " -> " << fine;
    }
  }
}

// The largest error of the dense output inside one step of size h from
// t = 0.3; checks that it passes through the step's ends.
double DenseOutputError(const Problem& p, double h) {
  LambdaSystem system(p.n, p.f, p.d);
  RodasStepper stepper(p.n);
  const double t0 = 0.3;
  const std::vector<double> y = p.exact(t0);
  std::vector<double> y_new(p.n);
  std::vector<double> out(p.n);
  stepper.Begin(system, t0, y);
  stepper.Attempt(system, t0, y, h, y_new, kIgnoreError);
  stepper.Accept(system, t0, y, h, y_new);
  stepper.Interpolate(t0, out);
  // Exact equality holds here: at t0 the fraction s is 0, so the cubic reduces to 1 * y plus 0.
  EXPECT_EQ(out, y);
  stepper.Interpolate(t0 + h, out);
  // (t0 + h − t0) / h may miss 1 by an ulp.
  EXPECT_LT(MaxDifference(out, y_new), 1e-15);
  double error = 0.0;
  for (const double s : {0.2, 0.5, 0.7}) {
    stepper.Interpolate(t0 + s * h, out);
    error = std::max(error, MaxDifference(out, p.exact(t0 + s * h)));
  }
  return error;
}

TEST(RodasStepperTest, DenseOutputHasOrderThree) {
  // An interpolant of order 3 errs by O(h^4) inside one step.
  for (const Problem& p : NonStiffProblems()) {
    SCOPED_TRACE(p.name);
    const double coarse = DenseOutputError(p, 0.05);
    const double fine = DenseOutputError(p, 0.025);
    // Halving h divides an O(h^4) error by about 16, so the logarithm should be near 4; 3.5 asks
    // for a ratio above about 11.3.
    EXPECT_GT(std::log2(coarse / fine), 3.5) << coarse << " -> " << fine;
  }
}

TEST(RodasStepperTest, SolvesVanDerPolWithMuOneThousand) {
  // Radau IIA at rtol = atol = 1e-11 gives x(3000) = -1.510606937.
  VanDerPol system(1000.0, true);
  RodasStepper stepper(2);
  const double y0[] = {2.0, 0.0};
  const DriveResult result =
      Drive(stepper, system, 0.0, y0, 3000.0, 1e-6, {1e-6, 1e-6});
  // The tolerances bound the error of a single step, while this is the error gathered over the
  // whole run, so the margin is wider than 1e-6.
  EXPECT_NEAR(result.y[0], -1.510606937, 1e-4);
  // Explicit methods need millions of steps here.
  EXPECT_LT(result.accepted, 5000);
}

TEST(RodasStepperTest, SolvesRobertson) {
  struct Row {
    double t;
    double y[3];
  };
  // t = 40: Hairer–Wanner II; later: Radau IIA (SciPy) at rtol = 1e-12.
  const Row rows[] = {
      {40.0, {0.7158270687, 9.185534765e-6, 0.2841637457}},
      {1e5, {0.01786592114, 7.274751468e-8, 0.9821340061}},
      {4e10, {5.208345177e-8, 2.083338178e-13, 0.9999999479}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.t);
    // Every row integrates afresh from t = 0 instead of continuing from the row before.
    Robertson system(true);
    RodasStepper stepper(3);
    const double y0[] = {1.0, 0.0, 0.0};
    const DriveResult result =
        Drive(stepper, system, 0.0, y0, row.t, 1e-6, {1e-8, 1e-14});
    for (int i = 0; i < 3; ++i) {
      // The margin is relative because the components differ hugely in size: at t = 4e10 the
      // second is about 2e-13, and a fixed margin of 1e-6 would accept nearly anything for it.
      EXPECT_NEAR(result.y[i], row.y[i], 1e-6 * std::fabs(row.y[i]))
          << "y" << i + 1;
    }
  }
}

TEST(RodasStepperTest, ForwardDifferencesFollowTheExactJacobian) {
  // Points along the trajectory, each taken from the dense output.
  const auto sample = [](OdeSystem& system, std::span<const double> y0,
                         double t1, const Tolerances& tolerances) {
    RodasStepper stepper(system.Dimension());
    std::vector<double> samples;
    std::vector<double> out(y0.size());
    double next = t1 / 8.0;
    Drive(stepper, system, 0.0, y0, t1, 1e-6, tolerances,
          [&](const OdeStepper& s, double, double t_new) {
            // A loop, not a single test, since one long step can pass several sample times. They
            // must be read now, as the dense output covers just the last accepted step.
            for (; next <= t_new; next += t1 / 8.0) {
              s.Interpolate(next, out);
              samples.insert(samples.end(), out.begin(), out.end());
            }
          });
    return samples;
  };
  {
    SCOPED_TRACE("van der Pol");
    VanDerPol exact(1000.0, true);
    VanDerPol differences(1000.0, false);
    const double y0[] = {2.0, 0.0};
    const std::vector<double> a = sample(exact, y0, 3000.0, {1e-6, 1e-6});
    const std::vector<double> b = sample(differences, y0, 3000.0, {1e-6, 1e-6});
    // Stops the test on unequal lengths, because the comparison indexes `b` by the size of `a`.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_LT(MaxDifference(a, b), 1e-4);
  }
  {
    SCOPED_TRACE("Robertson");
    Robertson exact(true);
    Robertson differences(false);
    const double y0[] = {1.0, 0.0, 0.0};
    const std::vector<double> a = sample(exact, y0, 1e5, {1e-8, 1e-14});
    const std::vector<double> b = sample(differences, y0, 1e5, {1e-8, 1e-14});
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i], b[i], 1e-6 * std::fabs(a[i])) << "sample " << i;
    }
  }
}

// y' = λ y with the value f returns from the second stage on replaced by
// `stage_value`.
LambdaSystem Growth(double lambda, double stage_value) {
  return LambdaSystem(
      1,
      [=](double t, auto y, auto dy) {
        dy[0] = t == 0.0 ? lambda * y[0] : stage_value;
      },
      [=](double, auto, auto jac, auto dfdt) {
        jac[0] = lambda;
        dfdt[0] = 0.0;
      });
}

TEST(RodasStepperTest, RaisesFaultsAStepSizeMayAvoid) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    double lambda;
    double stage_value;
    double h;
    real::Fault fault;
  };
  // In the first row factoring fails before any stage is solved, so its stage_value is not used.
  // In the others the matrix is 1/(0.25 · 0.1) + 1 = 41 and stage 1 is finite; stage 2 brings in
  // the NaN or infinity, which the check after its solve turns into the fault.
  const Row rows[] = {
      // 1/(γh) − λ = 1/(0.25 · 4) − 1 = 0.
      {"singular matrix", 1.0, 1.0, 4.0, real::Fault::InvalidOperation},
      {"stage is NaN", -1.0, kNan, 0.1, real::Fault::InvalidOperation},
      {"stage is infinite", -1.0, kInf, 0.1, real::Fault::Overflow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LambdaSystem system = Growth(row.lambda, row.stage_value);
    RodasStepper stepper(1);
    const double y[] = {1.0};
    double y_new[1];
    // Outside the try block, so a fault raised here would fail the test instead of passing for the
    // expected one.
    stepper.Begin(system, 0.0, y);
    try {
      stepper.Attempt(system, 0.0, y, row.h, y_new, {1e-6, 1e-6});
      ADD_FAILURE() << "no fault";
    } catch (const real::ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), row.fault);
    }
  }
}

TEST(RodasStepperTest, BeginRaisesWhereTheJacobianIsNotFinite) {
  LambdaSystem system(
      1, [](double, auto y, auto dy) { dy[0] = std::sqrt(y[0]); },
      [](double, auto y, auto jac, auto dfdt) {
        // At y = 0 f itself is 0 and passes its check, while this is 0.5 / 0, an infinity, and so
        // raises Overflow.
        jac[0] = 0.5 / std::sqrt(y[0]);
        dfdt[0] = 0.0;
      });
  RodasStepper stepper(1);
  const double y[] = {0.0};
  try {
    stepper.Begin(system, 0.0, y);
    ADD_FAILURE() << "no fault";
  } catch (const real::ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), real::Fault::Overflow);
  }
}

TEST(RodasStepperTest, RejectedAttemptsKeepTheStepAndItsJacobian) {
  const Problem p = NonStiffProblems()[0];
  LambdaSystem system(p.n, p.f, p.d);
  RodasStepper stepper(1);
  const double y[] = {1.0};
  double y_new[1];
  double y_next[1];
  double before[1];
  double after[1];
  stepper.Begin(system, 0.0, y);
  stepper.Attempt(system, 0.0, y, 0.1, y_new, kIgnoreError);
  stepper.Accept(system, 0.0, y, 0.1, y_new);
  stepper.Interpolate(0.05, before);
  // Two attempts from the new point, as after a rejection.
  stepper.Attempt(system, 0.1, y_new, 1.0, y_next, kIgnoreError);
  // A new h needs a new matrix and factorization, but both are built from the Jacobian that Accept
  // stored.
  stepper.Attempt(system, 0.1, y_new, 0.5, y_next, kIgnoreError);
  stepper.Interpolate(0.05, after);
  // Compared exactly: attempts overwrite the stages, while Interpolate reads the ends and
  // coefficients that Accept saved, so the same arithmetic must repeat.
  EXPECT_EQ(before[0], after[0]);
  // One Jacobian per point, one f at each point and 5 per attempt.
  EXPECT_EQ(stepper.Jacobians(), 2);
  // Begin and Accept make one call each and the three attempts five each, 17 in all; the first
  // stage of an attempt reuses the stored f.
  EXPECT_EQ(stepper.Evaluations(), 2 + 3 * 5);
}

}  // namespace
}  // namespace solver
