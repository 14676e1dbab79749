#include "cli/data_files.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "real/real6.h"

namespace cli {
namespace {

TEST(ShortestNumberTest, ReadsBackToTheSameDouble) {
  // A row with nullptr checks only the round trip. Of plain and exponent notation the shorter
  // wins, and plain wins a tie: 1/1024 takes 12 characters either way and stays "0.0009765625".
  // The 1e-5 row is cast from a double because the long double literal may lie between two doubles
  // and fail the second comparison.
  struct Row {
    long double value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {-2.5L, "-2.5"},
      {static_cast<long double>(1e-5), "1e-05"},
      {1.0L / 1024, "0.0009765625"},
      {1e20L, "1e+20"},
      {real::RoundToReal6(0.1L), nullptr},
      {real::kMaxReal6, nullptr},
      {-real::kMaxReal6, nullptr},
      {real::RoundToReal6(3e-39L), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.value));
    const std::string text = ShortestNumber(row.value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr),
              static_cast<double>(row.value));
    EXPECT_EQ(static_cast<long double>(std::strtod(text.c_str(), nullptr)),
              row.value)
        << "a Real6 value is exact as a double";
    if (row.text != nullptr) {
      EXPECT_EQ(text, row.text);
    }
  }
}

TEST(TrajectoriesCsvTest, CurveNumberThenPointsInOrder) {
  compute::Solved run;
  std::vector<compute::Trajectory>& curves = run.trajectories;
  curves.resize(2);
  curves[0].points = {{0, 0, 1}, {0.5L, 0.5L, -2}};
  curves[0].states = {1, -2};
  curves[1].start = {3, 3, 3};
  curves[1].points = {{-1, -1, 1e-5L}};
  curves[1].states = {1e-5};
  EXPECT_EQ(TrajectoriesCsv(CsvCurvesOf(run), "x", {"y"}),
            "curve,x,y\n0,0,1\n0,0.5,-2\n1,-1,1e-05\n");
  EXPECT_EQ(TrajectoriesCsv({}, "x", {"y"}), "curve,x,y\n");
  EXPECT_EQ(StepsCsv({{0.25, {1}, 0.25}, {0.75, {2}, 0.5}}, "x", {"y"}),
            "x,y,h\n0.25,1,0.25\n0.75,2,0.5\n");
}

TEST(ResultJsonTest, HoldsProblemCurvesAxesAndFaults) {
  model::Problem problem{"y\"", real::StoreReal6(0), real::StoreReal6(1),
                         real::StoreReal6(2), real::StoreReal6(0.5L)};
  compute::Solved result;
  result.plot = std::make_unique<model::PlotData>();
  result.plot->x_label_last = 1;
  result.plot->x_labels[0].Assign("");
  result.plot->x_labels[1].Assign(" 1.0E+00");
  result.plot->y_label_last = 0;
  result.plot->y_labels[0].Assign("-5.0E-01");
  result.scale.x_step = real::StoreReal6(0.5L);
  result.trajectories.resize(2);
  result.trajectories[0].start = {0, 0, 2};
  result.trajectories[0].points = {{0, 0, 2}, {1, 1, 4}};
  result.trajectories[1].start = {0.5L, 0.5L, 1};
  result.trajectories[1].fault_at = compute::TimedPoint{0.75L, 0.75L, 8};
  result.trajectories[1].fault = real::Fault::DivisionByZero;
  const std::string text =
      ResultJson(problem, result, messages::Language::German);
  const Json json = Json::parse(text);
  EXPECT_EQ(json, ResultDocument(problem, result, messages::Language::German));
  EXPECT_EQ(json["problem"], Json::parse(R"({"formula": "y\"", "x_min": 0,
      "x_max": 1, "y_start": 2, "accuracy": 0.5})"));
  EXPECT_EQ(json["curves"][0],
            Json::parse(R"({"start": [0, 2], "points": [[0, 2], [1, 4]],
                "fault": null})"));
  const Json& fault = json["curves"][1]["fault"];
  EXPECT_EQ(fault["code"], 200);
  EXPECT_TRUE(fault["message"].get<std::string>().starts_with("Division"));
  EXPECT_EQ(fault["x"], 0.75);
  EXPECT_EQ(fault["y"], 8);
  EXPECT_EQ(json["curves"][1]["points"], Json::array());
  EXPECT_EQ(json["axes"]["x"], Json::parse(R"({"min": 0, "max": 0,
      "step": 0.5, "labels": ["", "1.0E+00"]})"));
  EXPECT_EQ(json["axes"]["y"]["labels"], Json::parse(R"(["-5.0E-01"])"));
  EXPECT_EQ(json["fault"], nullptr) << "curve 0's";
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys,
            (std::vector<std::string>{"problem", "curves", "axes", "fault"}));
}

}  // namespace
}  // namespace cli
