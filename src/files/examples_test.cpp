// The ready problem files of examples/: each one is a system problem file
// that reads without error, and its formulas compile with its parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "files/system_file.h"
#include "formula/compile_formula.h"

namespace files {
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
    EXPECT_TRUE(IsSystemFile(path));
    model::SystemProblem problem;
    ASSERT_EQ(ReadSystemFile(path, problem), std::nullopt);
    for (const std::string& formula : {problem.dx, problem.dy}) {
      EXPECT_TRUE(formula::CompileFormula(formula, problem.parameters).ok())
          << formula;
    }
  }
  const std::set<std::string> expected = {"competition",    "damped_oscillator",
                                          "lotka_volterra", "pendulum",
                                          "saddle",         "van_der_pol"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace files
