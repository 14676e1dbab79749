#include "model/nice_ticks.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(NiceTicksTest, FitsByTheOneTwoFiveRule) {
  const struct {
    double low, high;
    double min, max, step;
  } rows[] = {
      {-17.3, 19.6, -20, 20, 10},  // Lorenz x: 4 steps of 10
      {3.1, 47.8, 0, 50, 10},      // Lorenz z
      {0.0, 1.0, 0, 1, 0.2},       //
      {-0.73, 0.41, -1, 0.5, 0.5}, {2.0, 2.0, 0, 4, 1},  // no width: 2 ± 2
      {0.0, 0.0, -1, 1, 0.5},                            // zero: ± 1
      {1e6, 7.5e6, 0, 8e6, 2e6},                         //
      {12.0, 13.0, 12, 13, 0.2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.low << " .. " << row.high);
    const NiceAxis axis = FitNiceAxis(row.low, row.high);
    EXPECT_NEAR(axis.min, row.min, 1e-12 * std::abs(row.step));
    EXPECT_NEAR(axis.max, row.max, 1e-12 * std::abs(row.step));
    EXPECT_NEAR(axis.step, row.step, 1e-12 * row.step);
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_LE(axis.ticks.size(), 6u);
    EXPECT_DOUBLE_EQ(axis.ticks.front(), axis.min);
    EXPECT_NEAR(axis.ticks.back(), axis.max, 1e-9 * row.step);
  }
}

TEST(NiceTicksTest, LabelsHaveTheDigitsTheStepNeeds) {
  const struct {
    double value, step;
    const char* text;
  } rows[] = {
      {-20, 10, "-20"},
      {0, 10, "0"},
      {0.4, 0.2, "0.4"},
      {-0.6, 0.2, "-0.6"},
      {12.2, 0.2, "12.2"},
      {1e-17, 0.2, "0"},
      {0.05, 0.01, "0.05"},
      {4e6, 2e6, "4E+06"},
      {1.5e6, 5e5, "1.5E+06"},
      {2e-5, 1e-5, "2E-05"},
      {3.25e-5, 5e-7, "3.25E-05"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TickLabel(row.value, row.step), row.text);
  }
}

}  // namespace
}  // namespace model
