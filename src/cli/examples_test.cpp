// The ready problem files of examples/: each one is a system problem file
// that reads without error, and its system computes over its whole t range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "compute/solve_system.h"
#include "compute/system_definitions.h"
#include "files/system_file.h"
#include "model/ode_problem.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

TEST(ExamplesTest, EveryExampleReadsAndCompiles) {
  const char* source = std::getenv("DGLPLOT_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "run through ctest";
  std::set<std::string> names;
  for (const auto& entry :
       fs::directory_iterator(fs::path(source) / "examples")) {
    if (entry.path().extension() != ".sys") {
      continue;
    }
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    names.insert(entry.path().stem().string());
    EXPECT_TRUE(files::IsSystemFile(path));
    model::SystemProblem problem;
    ASSERT_EQ(files::ReadSystemFile(path, problem), std::nullopt);
    const model::OdeProblem ode = model::OdeProblemOf(problem);
    EXPECT_EQ(compute::CheckDefinitions(ode), std::nullopt);
    compute::Result run = compute::Solve(ode, {});
    ASSERT_TRUE(run.ok());
    const compute::Trajectory& trajectory = run.solved()->trajectories.front();
    EXPECT_EQ(trajectory.forward_end, compute::TrajectoryEnd::Reached);
    EXPECT_EQ(trajectory.points.back().t, ode.t1);
    // The first picture holds the whole trajectory.
    const compute::ViewRange& view = run.solved()->view;
    for (const compute::TimedPoint& p : trajectory.points) {
      ASSERT_TRUE(p.x >= view.x_min && p.x <= view.x_max && p.y >= view.y_min &&
                  p.y <= view.y_max)
          << "(" << p.x << ", " << p.y << ") at t = " << p.t;
    }
  }
  const std::set<std::string> expected = {"competition",
                                          "damped_oscillator",
                                          "duffing_forced",
                                          "henon_heiles",
                                          "lorenz",
                                          "lotka_volterra",
                                          "morris_lecar",
                                          "pendulum",
                                          "roessler",
                                          "saddle",
                                          "sir",
                                          "van_der_pol"};
  EXPECT_EQ(names, expected);
}

std::string ExamplePath(const char* name) {
  const char* source = std::getenv("DGLPLOT_SOURCE_DIR");
  return (fs::path(source ? source : ".") / "examples" / name).string();
}

// The examples of two equations are the plane's (x, y); the others have
// the variables they are written with, in their order.
TEST(ExamplesTest, VariablesInTheirOrder) {
  const struct {
    const char* file;
    std::vector<std::string> variables;
  } rows[] = {
      {"pendulum.sys", {"x", "y"}},
      {"morris_lecar.sys", {"x", "y"}},
      {"lorenz.sys", {"x", "y", "z"}},
      {"roessler.sys", {"x", "y", "z"}},
      {"sir.sys", {"S", "I", "R"}},
      {"henon_heiles.sys", {"x", "y", "px", "py"}},
      {"duffing_forced.sys", {"x", "v"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    model::SystemProblem problem;
    ASSERT_EQ(files::ReadSystemFile(ExamplePath(row.file), problem),
              std::nullopt);
    EXPECT_EQ(problem.variables, row.variables);
    // Written and read again, the file's system is the same.
    model::SystemProblem again;
    ASSERT_EQ(files::ParseSystem(files::SystemText(problem), "x.sys", again),
              std::nullopt);
    EXPECT_EQ(again, problem);
  }
}

// The last point of an example's trajectory.
std::vector<double> EndState(const char* name) {
  model::SystemProblem problem;
  EXPECT_EQ(files::ReadSystemFile(ExamplePath(name), problem), std::nullopt);
  compute::Result run = compute::Solve(model::OdeProblemOf(problem), {});
  EXPECT_TRUE(run.ok());
  if (!run.ok()) {
    return {};
  }
  const std::vector<double>& states = run.solved()->trajectories.front().states;
  const std::size_t n = problem.variables.size();
  EXPECT_GE(states.size(), n);
  return std::vector<double>(states.end() - static_cast<std::ptrdiff_t>(n),
                             states.end());
}

// Known invariants: the Hénon–Heiles energy stays 1/12, S + I + R stays
// 1, and the Lorenz and Rössler attractors stay in their known boxes.
TEST(ExamplesTest, InvariantsHoldAtTheEnd) {
  const std::vector<double> hh = EndState("henon_heiles.sys");
  ASSERT_EQ(hh.size(), 4u);
  const double x = hh[0], y = hh[1], px = hh[2], py = hh[3];
  const double energy =
      (px * px + py * py) / 2 + (x * x + y * y) / 2 + x * x * y - y * y * y / 3;
  EXPECT_NEAR(energy, 1.0 / 12, 1e-8);

  const std::vector<double> sir = EndState("sir.sys");
  ASSERT_EQ(sir.size(), 3u);
  EXPECT_NEAR(sir[0] + sir[1] + sir[2], 1.0, 1e-9);
  // R0 = 3: the final size S(inf) solves S = 0.99*exp(-3*(1 - S))
  // (bisection: 0.0587973648); at t = 160 the epidemic is over.
  EXPECT_NEAR(sir[0], 0.0587974, 1e-4);

  const std::vector<double> lorenz = EndState("lorenz.sys");
  ASSERT_EQ(lorenz.size(), 3u);
  EXPECT_LT(std::abs(lorenz[0]), 25.0);
  EXPECT_LT(std::abs(lorenz[1]), 30.0);
  EXPECT_GT(lorenz[2], 0.0);
  EXPECT_LT(lorenz[2], 55.0);

  const std::vector<double> roessler = EndState("roessler.sys");
  ASSERT_EQ(roessler.size(), 3u);
  EXPECT_LT(std::abs(roessler[0]), 15.0);
  EXPECT_LT(std::abs(roessler[1]), 15.0);
  EXPECT_GT(roessler[2], 0.0);
  EXPECT_LT(roessler[2], 30.0);
}

}  // namespace
}  // namespace cli
