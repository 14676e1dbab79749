// The ready problem files of examples/: each one is a system problem file
// that reads without error, and its system computes over its whole t range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "compute/solve_system.h"
#include "compute/system_definitions.h"
#include "files/system_file.h"
#include "model/ode_problem.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Takes each .sys file through the same chain: recognise, read, convert to the general problem,
// check its definitions, solve. An ASSERT that fails ends the whole test, so later files are then
// not tried.
TEST(ExamplesTest, EveryExampleReadsAndCompiles) {
  const char* source = std::getenv("DGLPLOT_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "run through ctest";
  // A set, because directory iteration has no fixed order.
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
    // These calls return an error if there is one, so nullopt means success.
    ASSERT_EQ(files::ReadSystemFile(path, problem), std::nullopt);
    const model::OdeProblem ode = model::OdeProblemOf(problem);
    EXPECT_EQ(compute::CheckDefinitions(ode), std::nullopt);
    compute::SystemResult run = compute::SolveSystem(ode, {});
    ASSERT_TRUE(run.ok());
    const compute::Trajectory& trajectory = run.solved()->trajectories.front();
    EXPECT_EQ(trajectory.forward_end, compute::TrajectoryEnd::Reached);
    // Exact equality is intended: the last point must lie on t1 itself, not merely close to it.
    EXPECT_EQ(trajectory.points.back().t, ode.t1);
  }
  // Pins the list of examples. It fails for a missing or an added file, and also when the loop
  // found nothing to check.
  const std::set<std::string> expected = {"competition",    "damped_oscillator",
                                          "lotka_volterra", "morris_lecar",
                                          "pendulum",       "saddle",
                                          "van_der_pol"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace cli
