/*
 * Checks the built-in problem's formula and numbers after their rounding to Real6.
 */
#include "model/problem.h"

#include <gtest/gtest.h>

#include "real/number_text.h"

namespace model {
namespace {

TEST(ProblemTest, DefaultsAreTheBuiltInProblem) {
  Problem problem;
  // Starting from another formula shows that the defaults overwrite what is there.
  problem.formula = "x";
  SetDefaults(problem);
  EXPECT_EQ(problem.formula, "cos(x)*y");
  EXPECT_EQ(real::LoadReal6(problem.x_min), -8.0L);
  EXPECT_TRUE(problem.x_max.IsZero());
  EXPECT_EQ(real::ExponentText(real::LoadReal6(problem.y_start)),
            " 3.71815228150808E-0001");
  EXPECT_EQ(problem.accuracy,
            real::Real6FromBytes(0x63, 0x37, 0x41, 0x5F, 0x70, 0x09));
  // Real6 cannot hold 1E-9 exactly, so the last digits show its rounding error.
  EXPECT_EQ(real::ExponentText(real::LoadReal6(problem.accuracy)),
            " 1.00000000000050E-0009");
}

}  // namespace
}  // namespace model
