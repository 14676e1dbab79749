#include "compute/variational.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "compute/system_field.h"
#include "compute/variational_systems_for_test.h"
#include "solver/integrate_ode.h"

namespace compute {
namespace {

class Quiet final : public solver::OdeObserver {
 public:
  bool OnStep(const solver::OdeStep&) override { return true; }
};

// The state and tangents after integrating `problem`'s variational system
// with k tangents from its start over 0 … t.
std::vector<double> Integrate(const model::OdeProblem& problem,
                              int k,
                              double t) {
  const CompiledSystem compiled = testing::Compiled(problem);
  SystemField field(compiled);
  VariationalSystem system(field, k);
  std::vector<double> y = system.StartWithIdentity(problem.start);
  solver::OdeSettings settings;
  settings.method = solver::Method::Dop853;
  settings.tolerances = {1e-12, 1e-12};
  solver::OdeIntegrator integrator(settings.method, system.Dimension());
  Quiet quiet;
  EXPECT_EQ(integrator.Run(system, 0.0, t, y, settings, quiet).end,
            solver::OdeEnd::Reached);
  return y;
}

// exp(A t) of a 2 × 2 matrix A, column by column, in closed form.
struct Linear {
  const char* dx;
  const char* dy;
  double (*expm)(double t, int row, int column);
};

const Linear kLinear[] = {
    // A = [[-0.5, 2], [-2, -0.5]]: e^{-t/2} times a rotation by 2t.
    {"-0.5*x+2*y", "-2*x-0.5*y",
     [](double t, int row, int column) {
       const double c = std::cos(2 * t);
       const double s = std::sin(2 * t);
       const double m[2][2] = {{c, s}, {-s, c}};
       return std::exp(-0.5 * t) * m[row][column];
     }},
    // A = [[0.3, 1], [0, 0.3]], a Jordan block: e^{0.3t} [[1, t], [0, 1]].
    {"0.3*x+y", "0.3*y",
     [](double t, int row, int column) {
       const double m[2][2] = {{1, t}, {0, 1}};
       return std::exp(0.3 * t) * m[row][column];
     }},
};

TEST(VariationalSystemTest, TangentsOfALinearSystemFormItsExponential) {
  for (const Linear& row : kLinear) {
    SCOPED_TRACE(row.dx);
    const model::OdeProblem problem =
        testing::Problem({row.dx, row.dy}, {1.5, -0.5}, 3.0);
    const double t = 3.0;
    const std::vector<double> y = Integrate(problem, 2, t);
    ASSERT_EQ(y.size(), 6u);
    for (int i = 0; i < 2; ++i) {
      // The state is exp(A t) y0, the tangent j the column j.
      const double state = row.expm(t, i, 0) * 1.5 - row.expm(t, i, 1) * 0.5;
      EXPECT_NEAR(y[i], state, 1e-10);
      for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(y[2 + 2 * j + i], row.expm(t, i, j), 1e-10);
      }
    }
  }
}

TEST(VariationalSystemTest, OneTangentIsTheFirstColumn) {
  const model::OdeProblem problem =
      testing::Problem({kLinear[1].dx, kLinear[1].dy}, {1.0, 1.0}, 2.0);
  const std::vector<double> y = Integrate(problem, 1, 2.0);
  ASSERT_EQ(y.size(), 4u);
  EXPECT_NEAR(y[2], kLinear[1].expm(2.0, 0, 0), 1e-10);
  EXPECT_NEAR(y[3], kLinear[1].expm(2.0, 1, 0), 1e-10);
}

TEST(VariationalSystemTest, TangentsFollowNearbyTrajectoriesOfANonlinearOne) {
  // The fundamental matrix of van der Pol's system against differences of
  // two trajectories started 1e-6 apart.
  const model::OdeProblem problem = testing::VanDerPol(false, 2.0);
  const std::vector<double> y = Integrate(problem, 2, 2.0);
  for (int j = 0; j < 2; ++j) {
    model::OdeProblem moved = problem;
    moved.start[j] += 1e-6;
    const std::vector<double> z = Integrate(moved, 1, 2.0);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR((z[i] - y[i]) / 1e-6, y[2 + 2 * j + i], 1e-5);
    }
  }
}

}  // namespace
}  // namespace compute
