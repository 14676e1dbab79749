#include "messages/dynamics_texts.h"

#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "messages/language.h"

namespace messages {
namespace {

TEST(DynamicsTextsTest, ListsNumbersAndMultipliers) {
  const std::vector<double> exponents = {0.9056, -0.0, -14.5723};
  EXPECT_EQ(NumberList(exponents, 6), "0.9056, 0, -14.5723");
  const std::vector<std::complex<double>> multipliers = {
      {1.0, 0.0}, {0.31, 0.2}, {0.31, -0.2}, {8.62e-4, 0.0}};
  EXPECT_EQ(MultiplierList(multipliers), "1, 0.31+0.2i, 0.31-0.2i, 0.000862");
}

TEST(DynamicsTextsTest, ReportLinesInBothLanguages) {
  const std::vector<std::complex<double>> multipliers = {{1.0, 0.0},
                                                         {8.6e-4, 0.0}};
  const std::vector<double> state = {2.008619860874843, 0.0};
  EXPECT_EQ(CycleReportLine(6.663286859323130, true, {"x", "y"}, state,
                            multipliers, Language::English),
            "cycle: period 6.663286859, stable, through x=2.008619861, y=0; "
            "multipliers 1, 0.00086");
  EXPECT_EQ(
      LyapunovReportLine(std::vector<double>{0.9, -14.5}, Language::English),
      "Lyapunov exponents: 0.9, -14.5");
  EXPECT_EQ(LyapunovReportLine({}, Language::English),
            "Lyapunov exponents: none, the trajectory ends before t1");
  EXPECT_EQ(CycleReportLine(6.5, false, {"x", "y"}, state, multipliers,
                            Language::German),
            "Zyklus: Periode 6.5, instabil, durch x=2.008619861, y=0; "
            "Multiplikatoren 1, 0.00086");
}

}  // namespace
}  // namespace messages
