/*
 * Runs the two-component stepper through Integrate and checks its accepted points against the
 * one-equation solver's bits, a closed-form solution and a conserved energy, then checks the state
 * a fault leaves behind. RunPair builds the input and the initial step, and its KeepAll walker
 * records the accepted states until t reaches the end. The fault test calls Integrate itself
 * because it needs the state after the throw.
 */
#include "solver/pair_stepper.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"
#include "solver/integration_loop.h"
#include "solver/range_pass.h"

namespace solver {
namespace {

using detail::R;

// Walks until t reaches `t_end`, keeping every accepted point.
struct KeepAll : StepWalker {
  long double t_end;
  // A reference, so the points land in the caller's vector even if the walker is copied; that
  // vector must outlive the walk.
  std::vector<PairState>& out;
  bool AfterStep(const PairState& state, long double /*taken*/) {
    // Stored before the end test, so the last point kept is the first at or past t_end.
    out.push_back(state);
    return state.t < t_end;
  }
};

std::vector<PairState> RunPair(auto f,
                               PairState start,
                               long double t_end,
                               long double accuracy) {
  // The zero fills y_start, which the pair's NextPoint ignores: the initial values come from
  // `start`.
  const IntegrationInput input{start.t, t_end, 0.0L, accuracy};
  std::vector<PairState> points;
  long double h = StartStep(input);
  Integrate(f, input, start, h, KeepAll{{}, t_end, points});
  return points;
}

struct ScalarObserver : NoPassObserver {
  std::vector<PairState>* out;
  void OnStep(long double x, long double y, long double /*h*/) {
    // x goes in twice because the embedded system has dx/dt = 1 from x = t = 0, so its x equals t.
    out->push_back({x, x, y});
  }
};

TEST(PairStepperTest, EmbedsTheScalarSolutionBitForBit) {
  const char* const formulas[] = {"x-y*y/3", "sin(x*y)+cos(y)", "-2*y"};
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    const formula::CompileResult code = formula::CompileFormula(text);
    ASSERT_TRUE(code.ok());
    auto scalar = [&](long double x, long double y) {
      return formula::EvaluateFormula(code.code, x, y);
    };
    auto pair = [&](long double, long double x, long double y) {
      return PairSlope{1.0L, formula::EvaluateFormula(code.code, x, y)};
    };
    const long double accuracy = R(1e-7L);
    const IntegrationInput input{0.0L, 3.0L, R(0.5L), accuracy};
    SolverState state;
    std::vector<PairState> expected;
    IntegrateRange(scalar, input, state, ScalarObserver{{}, &expected});
    const std::vector<PairState> points =
        RunPair(pair, {0.0L, 0.0L, R(0.5L)}, 3.0L, accuracy);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].t, expected[i].t);
      EXPECT_EQ(points[i].x, expected[i].x);
      EXPECT_EQ(points[i].y, expected[i].y);
    }
  }
}

TEST(PairStepperTest, OscillatorReturnsToItsStart) {
  auto oscillator = [](long double, long double x, long double y) {
    return PairSlope{y, -x};
  };
  const long double accuracy = R(1e-9L);
  const std::vector<PairState> points =
      RunPair(oscillator, {0.0L, 1.0L, 0.0L},
              R(2.0L * std::numbers::pi_v<long double>), accuracy);
  for (const PairState& p : points) {
    ASSERT_NEAR(p.x, cosl(p.t), 1e-7L) << p.t;
    ASSERT_NEAR(p.y, -sinl(p.t), 1e-7L) << p.t;
  }
  EXPECT_GE(points.back().t, 2.0L * std::numbers::pi_v<long double>);
}

TEST(PairStepperTest, PendulumKeepsItsEnergy) {
  auto pendulum = [](long double, long double x, long double y) {
    // Slopes must be Real6 values, hence the rounding; y already is one.
    return PairSlope{y, R(-R(sinl(x)))};
  };
  // Constant along exact solutions, since y·(−sin x) + sin x·y = 0; from this start it is −cos 1 ≈
  // −0.540.
  auto energy = [](const PairState& p) { return p.y * p.y / 2 - cosl(p.x); };
  const PairState start{0.0L, 1.0L, 0.0L};
  const std::vector<PairState> points =
      RunPair(pendulum, start, 20.0L, R(1e-9L));
  ASSERT_GT(points.size(), 20u);
  for (const PairState& p : points) {
    ASSERT_NEAR(energy(p), energy(start), 1e-7L) << p.t;
  }
}

TEST(PairStepperTest, FaultPropagatesWithTheStateAtTheStepStart) {
  // x = -ln(1 - t) passes 3 before t reaches 1; f faults beyond.
  auto blowing = [](long double t, long double x, long double) {
    // On the exact solution x reaches 3 at t = 1 − e^(−3) ≈ 0.950.
    if (x > 3.0L) {
      real::RaiseFault(real::Fault::Overflow);
    }
    return PairSlope{R(1.0L / (1.0L - t)), 0.0L};
  };
  std::vector<PairState> points;
  PairState state{0.0L, 0.0L, 0.0L};
  const IntegrationInput input{0.0L, 2.0L, 0.0L, R(1e-6L)};
  long double h = StartStep(input);
  EXPECT_THROW(Integrate(blowing, input, state, h, KeepAll{{}, 2.0L, points}),
               real::ArithmeticFault);
  EXPECT_LT(state.t, 1.0L);
  EXPECT_LE(state.x, 3.0L);
  // NextPoint assigns the state only after acceptance, so a throw during an attempt leaves the
  // last kept point, or the initial 0 if none was kept.
  EXPECT_EQ(state.x, points.empty() ? 0.0L : points.back().x);
}

}  // namespace
}  // namespace solver
