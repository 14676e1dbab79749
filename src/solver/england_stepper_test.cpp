// England's pair in binary64 against the program's own Real6 integration of
// the same equation: dx/dt = 1, dy/dt = f(x, y). Not the same bits (the
// Real6 factor s is formed from rounded values, so the steps drift apart in
// their fifth digit), but the same number of steps and the same solution
// (measured: 4e-12 to 3e-9 apart).
#include "solver/england_stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "real/real6.h"
#include "solver/integrate_ode.h"
#include "solver/integration_loop.h"
#include "solver/ode_systems_for_test.h"
#include "solver/pair_stepper.h"

namespace solver {
namespace {

using detail::R;

// Walks the Real6 pair until t reaches `t_end`, keeping every point.
struct KeepAll : StepWalker {
  long double t_end;
  std::vector<PairState>& out;
  bool AfterStep(const PairState& state, long double /*taken*/) {
    out.push_back(state);
    return state.t < t_end;
  }
};

struct Case {
  const char* name;
  long double (*slope)(long double x, long double y);
  long double y0;
  long double accuracy;
};

TEST(EnglandStepperTest, FollowsTheReal6Solution) {
  const Case cases[] = {
      {"x - y²/3", [](long double x, long double y) { return x - y * y / 3; },
       0.5L, 1e-7L},
      {"sin(xy) + cos(y)",
       [](long double x, long double y) {
         return std::sin(x * y) + std::cos(y);
       },
       -1.0L, 1e-9L},
      {"-2y", [](long double, long double y) { return -2 * y; }, 3.0L, 1e-6L},
  };
  const long double t_end = 10.0L;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long double accuracy = R(c.accuracy);
    std::vector<PairState> real6;
    auto pair = [&](long double, long double x, long double y) {
      return PairSlope{1.0L, R(c.slope(x, y))};
    };
    PairState start{0.0L, 0.0L, R(c.y0)};
    const IntegrationInput input{0.0L, t_end, 0.0L, accuracy};
    long double h = StartStep(input);
    Integrate(pair, input, start, h, KeepAll{{}, t_end, real6});

    testing::FunctionSystem f(
        2, [&](double, std::span<const double> y, std::span<double> dydt) {
          dydt[0] = 1.0;
          dydt[1] = static_cast<double>(c.slope(y[0], y[1]));
        });
    // Each Real6 point against the binary64 dense output there.
    std::size_t next = 0;
    double worst = 0.0;
    testing::FunctionObserver observer([&](const OdeStep& step) {
      for (; next < real6.size() && real6[next].t <= step.t_new; ++next) {
        double at[2];
        step.Interpolate(static_cast<double>(real6[next].t), at);
        worst = std::max(worst,
                         std::fabs(at[1] - static_cast<double>(real6[next].y)));
      }
      return true;
    });
    OdeSettings settings;
    settings.method = Method::England;
    settings.tolerances = {0.0, static_cast<double>(accuracy)};
    std::vector<double> y = {0.0, static_cast<double>(R(c.y0))};
    OdeIntegrator integrator(Method::England, 2);
    const OdeOutcome outcome = integrator.Run(
        f, 0.0, static_cast<double>(t_end), y, settings, observer);
    ASSERT_EQ(outcome.end, OdeEnd::Reached);
    // The Real6 walk's last step passes t_end; ours ends on it.
    EXPECT_EQ(next, real6.size() - 1);
    EXPECT_NEAR(static_cast<double>(outcome.accepted),
                static_cast<double>(real6.size()), 3.0);
    // Both take about the same steps, each within the rule's error per unit
    // step; the Real6 values carry about 12 digits.
    EXPECT_LT(worst, static_cast<double>(accuracy * t_end));
  }
}

}  // namespace
}  // namespace solver
