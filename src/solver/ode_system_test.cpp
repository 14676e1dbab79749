// The default Jacobian by forward differences against exact derivatives.
#include "solver/ode_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using testing::FunctionSystem;

TEST(OdeSystemTest, DefaultJacobianMatchesTheExactOne) {
  // x' = sin(t) x + y², y' = μ (1 − x²) y − x e^t with μ = 3.
  FunctionSystem f(
      2, [](double t, std::span<const double> y, std::span<double> dydt) {
        dydt[0] = std::sin(t) * y[0] + y[1] * y[1];
        dydt[1] = 3.0 * (1.0 - y[0] * y[0]) * y[1] - y[0] * std::exp(t);
      });
  struct Case {
    double t;
    double x;
    double y;
  };
  const Case cases[] = {{0.5, 1.5, -0.7}, {-2.0, 1e-3, 40.0}, {3.0, -3.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.t << " " << c.x << " " << c.y);
    const std::vector<double> y = {c.x, c.y};
    std::vector<double> jacobian(4);
    std::vector<double> dfdt(2);
    std::vector<double> value(2);
    f.Jacobian(c.t, y, jacobian, dfdt);
    f.Evaluate(c.t, y, value);
    // Forward differences lose about sqrt(eps) of f's own size.
    const double tolerance[2] = {1e-7 * (1.0 + std::fabs(value[0])),
                                 1e-7 * (1.0 + std::fabs(value[1]))};
    const double exact[4] = {std::sin(c.t), 2.0 * c.y,
                             -6.0 * c.x * c.y - std::exp(c.t),
                             3.0 * (1.0 - c.x * c.x)};
    const double exact_dt[2] = {std::cos(c.t) * c.x, -c.x * std::exp(c.t)};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(jacobian[i], exact[i], tolerance[i / 2]) << i;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(dfdt[i], exact_dt[i], tolerance[i]) << i;
    }
  }
}

}  // namespace
}  // namespace solver
