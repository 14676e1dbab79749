#include "compute/equilibria.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compute/solve_system.h"
#include "real/real6.h"

namespace compute {
namespace {

using Kind = EquilibriumKind;

model::SystemProblem System(const std::string& dx, const std::string& dy) {
  model::SystemProblem problem = model::PlaneSystem(dx, dy);
  problem.t_max = real::StoreReal6(1.0L);
  return problem;
}

std::vector<Equilibrium> EquilibriaOf(const model::SystemProblem& problem,
                                      const ViewRange& view) {
  SolveOptions options;
  options.view = view;
  options.equilibria = true;
  const Result result = Solve(problem, options);
  EXPECT_TRUE(result.ok());
  return result.ok() ? result.solved()->equilibria : std::vector<Equilibrium>{};
}

TEST(FindEquilibriaTest, LinearSystemsAroundAnOffCentrePoint) {
  // u = x − 0.3, v = y + 0.2: the equilibrium is (0.3, −0.2), off the grid.
  struct Row {
    const char* dx;
    const char* dy;
    Kind kind;
    std::optional<bool> stable;
  };
  const Row rows[] = {
      {"(x-0.3)", "-2*(y+0.2)", Kind::Saddle, false},
      {"-(x-0.3)", "-3*(y+0.2)+(x-0.3)", Kind::Node, true},
      {"2*(x-0.3)+(y+0.2)", "3*(y+0.2)", Kind::Node, false},
      {"-(x-0.3)+2*(y+0.2)", "-2*(x-0.3)-(y+0.2)", Kind::Spiral, true},
      {"0.5*(x-0.3)-(y+0.2)", "(x-0.3)+0.5*(y+0.2)", Kind::Spiral, false},
      {"(y+0.2)", "-4*(x-0.3)", Kind::Center, std::nullopt},
      {"(x-0.3)*(x-0.3)*(x-0.3)", "-(y+0.2)", Kind::Degenerate, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dx);
    const std::vector<Equilibrium> found =
        EquilibriaOf(System(row.dx, row.dy), {-2.0L, 2.0L, -1.5L, 1.5L});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].at[0], 0.3L, 1e-4L);  // the cube's root is flat
    EXPECT_NEAR(found[0].at[1], -0.2L, 1e-11L);
    EXPECT_EQ(found[0].kind, row.kind);
    EXPECT_EQ(found[0].stable, row.stable);
  }
}

TEST(FindEquilibriaTest, PendulumHasCentersAndSaddles) {
  const std::vector<Equilibrium> found =
      EquilibriaOf(System("y", "-sin(x)"), {-4.0L, 4.0L, -3.0L, 3.0L});
  ASSERT_EQ(found.size(), 3u);
  // The saddles at ±π to the last bit of binary64.
  EXPECT_EQ(found[0].at, (std::vector<double>{-std::numbers::pi, 0.0}));
  EXPECT_EQ(found[0].kind, Kind::Saddle);
  EXPECT_EQ(found[1].at, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(found[1].kind, Kind::Center);
  EXPECT_EQ(found[2].at, (std::vector<double>{std::numbers::pi, 0.0}));
  EXPECT_EQ(found[2].kind, Kind::Saddle);
  EXPECT_NEAR(found[2].eigenvalues[0].real(), -1.0L, 1e-10L);
  EXPECT_NEAR(found[2].eigenvalues[1].real(), 1.0L, 1e-10L);
}

TEST(FindEquilibriaTest, PredatorPreyHasASaddleAndAnInteriorCenter) {
  const std::vector<Equilibrium> found = EquilibriaOf(
      System("x*(1-y/2)", "-y*(1-x/3)"), {-0.5L, 5.0L, -0.5L, 4.0L});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[0].at[0], 3.0L, 1e-11L);
  EXPECT_NEAR(found[0].at[1], 2.0L, 1e-11L);
  EXPECT_EQ(found[0].kind, Kind::Center);
  EXPECT_EQ(found[1].at, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(found[1].kind, Kind::Saddle);
}

// Equilibria on the edges and corners of the view are found: the axes'
// 6-byte ends lie a hair inside them (0 becomes 4.5E-13), and no grid node
// lies beyond them without the search grid's extra ring of cells.
TEST(FindEquilibriaTest, EquilibriaOnTheViewsEdgesAreFound) {
  struct Row {
    const char* dx;
    const char* dy;
    ViewRange view;
    std::vector<std::vector<double>> at;  // in reading order
  };
  const Row rows[] = {
      {"x*(1-x)", "-y", {0, 1, 0, 1}, {{0, 0}, {1, 0}}},
      {"x*(3-x-2*y)",
       "y*(2-x-y)",
       {0, 3, 0, 2},
       {{0, 2}, {1, 1}, {0, 0}, {3, 0}}},
      {"x-1", "y+1", {-2, 1, -1, 2}, {{1, -1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dx);
    const std::vector<Equilibrium> found =
        EquilibriaOf(System(row.dx, row.dy), row.view);
    ASSERT_EQ(found.size(), row.at.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_NEAR(found[k].at[0], row.at[k][0], 1e-12) << k;
      EXPECT_NEAR(found[k].at[1], row.at[k][1], 1e-12) << k;
    }
  }
}

// Replaces every "u" in `linear` by (x-x0) and every "v" by (y-y0).
std::string Shifted(const std::string& linear,
                    const std::string& x0,
                    const std::string& y0) {
  // The parentheses let a coefficient apply to the whole difference: "0.2*u-v" with 0.5 and 0.25
  // becomes "0.2*(x-0.5)-(y-0.25)". Every letter u or v is replaced, so the input must not contain
  // a function name with either.
  std::string out;
  for (char c : linear) {
    if (c == 'u') {
      out += "(x-" + x0 + ")";
    } else if (c == 'v') {
      out += "(y-" + y0 + ")";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(FindEquilibriaTest, FindsRootsOnGridNodesAndEdgesOnce) {
  // The view (-2, 2, -1.5, 1.5) on the 128 × 96 grid puts nodes at every
  // multiple of 1/32 in x and y: 0.5 and 0.25 are node coordinates, 0.26
  // and 0.51 are not.
  struct Place {
    const char* name;
    const char* x0;
    const char* y0;
    long double x, y;
  };
  const Place places[] = {
      {"on a node", "0.5", "0.25", 0.5L, 0.25L},
      {"on a vertical edge", "0.5", "0.26", 0.5L, 0.26L},
      {"on a horizontal edge", "0.51", "0.25", 0.51L, 0.25L},
      {"inside a cell", "0.51", "0.26", 0.51L, 0.26L},
  };
  struct System2 {
    const char* du;
    const char* dv;
    Kind kind;
    std::optional<bool> stable;
  };
  const System2 systems[] = {
      {"0.2*u-v", "u+0.2*v", Kind::Spiral, false},
      {"-0.2*u-v", "u-0.2*v", Kind::Spiral, true},
      {"u+2*v", "2*u-v", Kind::Saddle, false},
      {"-u+0.5*v", "-2*v", Kind::Node, true},
      {"v", "-4*u", Kind::Center, std::nullopt},
  };
  for (const Place& place : places) {
    for (const System2& system : systems) {
      const std::string dx = Shifted(system.du, place.x0, place.y0);
      const std::string dy = Shifted(system.dv, place.x0, place.y0);
      SCOPED_TRACE(std::string(place.name) + ": " + dx + ", " + dy);
      const std::vector<Equilibrium> found =
          EquilibriaOf(System(dx, dy), {-2.0L, 2.0L, -1.5L, 1.5L});
      EXPECT_EQ(found.size(), 1u);
      if (found.size() != 1u) {
        continue;
      }
      EXPECT_NEAR(found[0].at[0], place.x, 1e-10L);
      EXPECT_NEAR(found[0].at[1], place.y, 1e-10L);
      EXPECT_EQ(found[0].kind, system.kind);
      EXPECT_EQ(found[0].stable, system.stable);
    }
  }
}

TEST(FindEquilibriaTest, FindsASpiralAtTheOriginOfASquareView) {
  // 0 is a node of (-2, 2) on both axes of the grid.
  const std::vector<Equilibrium> found =
      EquilibriaOf(System("0.2*x-y", "x+0.2*y"), {-2.0L, 2.0L, -2.0L, 2.0L});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].at, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(found[0].kind, Kind::Spiral);
  EXPECT_EQ(found[0].stable, false);
}

TEST(FindEquilibriaTest, DampedPendulumWithItsRootsOnGridNodes) {
  // x from −2π to 2π in 128 columns: −2π, −π, 0, π and 2π are nodes (to
  // Real6), the outer two on the view's edges.
  const long double pi = std::numbers::pi_v<long double>;
  const std::vector<Equilibrium> found = EquilibriaOf(
      System("y", "-sin(x)-0.2*y"), {-2.0L * pi, 2.0L * pi, -3.0L, 3.0L});
  ASSERT_EQ(found.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(found[k].at[0], (k - 2) * pi, 1e-11L);
    EXPECT_NEAR(found[k].at[1], 0.0L, 1e-11L);
    // Spirals at even multiples of π, saddles at odd ones.
    const bool spiral = k % 2 == 0;
    EXPECT_EQ(found[k].kind, spiral ? Kind::Spiral : Kind::Saddle);
    EXPECT_EQ(found[k].stable, spiral);
    if (spiral) {
      // −0.1 ± i √0.99.
      EXPECT_NEAR(found[k].eigenvalues[1].real(), -0.1L, 1e-10L);
      EXPECT_NEAR(found[k].eigenvalues[1].imag(), std::sqrt(0.99L), 1e-10L);
    }
  }
}

// The only equilibrium is (3, 0), beyond the right edge at x = 2, so the list must be empty.
TEST(FindEquilibriaTest, KeepsOnlyRootsInsideTheView) {
  EXPECT_TRUE(
      EquilibriaOf(System("x-3", "y"), {-2.0L, 2.0L, -1.5L, 1.5L}).empty());
}

}  // namespace
}  // namespace compute
