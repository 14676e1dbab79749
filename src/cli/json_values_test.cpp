// The parts of the JSON documents and their text, and every document the
// command line writes read back with a JSON parser: single equation, its
// extras, systems, sweeps, n equations and definitions.

#include "cli/json_values.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line_fixture_for_test.h"
#include "real/real6.h"

namespace cli {
namespace {

using testing::Outcome;

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) {
    keys.push_back(key);
  }
  return keys;
}

TEST(JsonTextTest, KeysOnePerLineListsOneItemPerLine) {
  const Json document = {{"a", 1},
                         {"list", {1, Json::array({2.5, 3})}},
                         {"empty", Json::array()},
                         {"object", {{"k", Json::array()}}}};
  EXPECT_EQ(JsonText(document),
            "{\n  \"a\": 1,\n  \"list\": [\n    1,\n    [2.5,3]\n  ],\n"
            "  \"empty\": [],\n  \"object\": {\"k\":[]}\n}\n");
  EXPECT_EQ(JsonText(Json::object()), "{}\n");
  EXPECT_EQ(Json::parse(JsonText(document)), document);
}

TEST(JsonTextTest, NumbersReadBackExactly) {
  const long double values[] = {
      0,
      -2.5L,
      1e-5L,
      1.0L / 1024,
      1e20L,
      real::RoundToReal6(0.1L),
      real::kMaxReal6,
      -real::kMaxReal6,
      real::RoundToReal6(3e-39L),
      real::LoadReal6(real::StoreReal6(1e-6L)),
  };
  for (long double value : values) {
    SCOPED_TRACE(static_cast<double>(value));
    const Json read = Json::parse(JsonText({{"v", JsonNumber(value)}}));
    EXPECT_EQ(static_cast<long double>(read["v"].get<double>()),
              static_cast<long double>(static_cast<double>(value)));
  }
  // nlohmann writes a double as a double: "0.0", not "0".
  EXPECT_EQ(JsonNumber(0).dump(), "0.0");
  EXPECT_EQ(JsonNumber(-2.5L).dump(), "-2.5");
  EXPECT_EQ(JsonNumber(1e-5L).dump(), "1e-05");
  EXPECT_EQ(JsonNumber(1e20L).dump(), "1e+20");
  for (long double bad : {std::numeric_limits<long double>::quiet_NaN(),
                          std::numeric_limits<long double>::infinity(),
                          -std::numeric_limits<long double>::infinity()}) {
    EXPECT_TRUE(JsonNumber(bad).is_null());
  }
}

TEST(JsonTextTest, TextsAreEscapedAndNeverFail) {
  EXPECT_EQ(JsonText({{"f", "a\"b\\c\n\x01\x1f"}}),
            "{\n  \"f\": \"a\\\"b\\\\c\\n\\u0001\\u001f\"\n}\n");
  EXPECT_EQ(JsonText({{"f", "\xC3\x9F"}}), "{\n  \"f\": \"\xC3\x9F\"\n}\n")
      << "UTF-8 stays";
  EXPECT_EQ(Json::parse(JsonText({{"f", "a\xFF"}}))["f"], "a\xEF\xBF\xBD")
      << "a byte that is not UTF-8 becomes U+FFFD";
}

TEST(JsonPartsTest, PointsParametersAndAxes) {
  EXPECT_EQ(PointsJson({{0, 1}, {0.5L, -2}}),
            Json::parse("[[0, 1], [0.5, -2]]"));
  EXPECT_EQ(ParametersJson(
                {{"k", real::StoreReal6(0.5L)}, {"a", real::StoreReal6(-3)}})
                .dump(),
            "{\"k\":0.5,\"a\":-3.0}")
      << "in their order";
  model::PlotData plot;
  plot.x_label_last = 1;
  plot.x_labels[0].Assign(" 0.0E+00 ");
  plot.x_labels[1].Assign("\x81");  // ü in code page 437
  model::AxisScale scale;
  scale.x_axis_max = real::StoreReal6(2);
  scale.x_step = real::StoreReal6(1);
  const Json axes = AxesJson(scale, plot);
  EXPECT_EQ(axes["x"], Json::parse(R"({"min": 0, "max": 2, "step": 1,
      "labels": ["0.0E+00", "\u00fc"]})"));
  EXPECT_EQ(Keys(axes), (std::vector<std::string>{"x", "y"}));
}

class JsonDocumentsTest : public testing::CommandLineFixture {};

const std::vector<std::string> kSingle = {"--xmin", "-1",  "--xmax", "3",
                                          "--y0",   "0.5", "-e",     "1e-6"};
const std::vector<std::string> kSingleKeys = {"problem", "curves", "axes",
                                              "fault"};
const std::vector<std::string> kSystemKeys = {
    "problem", "curves", "axes", "equilibria", "nullclines", "separatrices"};

std::vector<std::string> With(std::vector<std::string> base,
                              const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// Every command line that writes JSON, each document parsed and its values
// checked.
TEST_F(JsonDocumentsTest, EveryDocumentParsesWithItsValues) {
  const struct Row {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> keys;
    std::function<void(const Json&)> check;
  } rows[] = {
      {"single equation", With(kSingle, {"-f", "x*y-y/2"}), kSingleKeys,
       [](const Json& json) {
         EXPECT_EQ(json["problem"]["formula"], "x*y-y/2");
         EXPECT_EQ(json["problem"]["x_min"], -1);
         EXPECT_EQ(json["problem"]["x_max"], 3);
         EXPECT_EQ(json["problem"]["y_start"], 0.5);
         EXPECT_EQ(
             json["problem"]["accuracy"].get<double>(),
             static_cast<double>(real::LoadReal6(real::StoreReal6(1e-6L))));
         ASSERT_EQ(json["curves"].size(), 1u);
         const Json& points = json["curves"][0]["points"];
         EXPECT_EQ(points[0], Json::parse("[-1, 0.5]"));
         EXPECT_GE(points.back()[0].get<double>(), 3) << "past the end";
         EXPECT_EQ(json["fault"], nullptr);
       }},
      {"isoclines",
       With(kSingle, {"-f", "x*y-y/2", "--isoclines"}),
       {"problem", "curves", "axes", "isoclines", "fault"},
       [](const Json& json) {
         std::vector<double> slopes;
         for (const Json& isocline : json["isoclines"]) {
           slopes.push_back(isocline["slope"].get<double>());
           EXPECT_FALSE(isocline["curves"].empty());
         }
         EXPECT_EQ(slopes, (std::vector<double>{-2, -1, -0.5, 0, 0.5, 1, 2}));
         // The nullcline: x = 1/2 or y = 0.
         const Json& p = json["isoclines"][3]["curves"][0][0];
         EXPECT_TRUE(std::fabs(p[0].get<double>() - 0.5) < 1e-9 ||
                     std::fabs(p[1].get<double>()) < 1e-9)
             << p;
       }},
      {"parameter and known solution",
       {"-f", "k*y", "--xmin", "0", "--xmax", "2", "--y0", "1", "-e", "1e-6",
        "--param", "k=0.5", "--exact", "exp(k*x)"},
       {"problem", "curves", "axes", "exact", "fault"},
       [](const Json& json) {
         EXPECT_EQ(json["problem"]["parameters"], Json::parse(R"({"k": 0.5})"));
         EXPECT_EQ(json["exact"]["formula"], "exp(k*x)");
         const Json& curve = json["curves"][0];
         ASSERT_EQ(curve["exact"].size(), curve["points"].size());
         double largest = 0;
         for (std::size_t k = 0; k < curve["points"].size(); ++k) {
           const double x = curve["points"][k][0].get<double>();
           const double y = curve["points"][k][1].get<double>();
           const double exact = curve["exact"][k].get<double>();
           EXPECT_NEAR(exact, std::exp(0.5 * x), 1e-11);
           EXPECT_NEAR(curve["error"][k].get<double>(), y - exact, 1e-15);
           largest = std::max(largest, std::fabs(y - exact));
         }
         EXPECT_NEAR(json["exact"]["max_error"].get<double>(), largest, 1e-15);
         EXPECT_LT(largest, 1e-5);
       }},
      {"sweep", With(kSingle, {"-f", "k*y", "--sweep", "k=-1:1:3"}),
       kSingleKeys,
       [](const Json& json) {
         ASSERT_EQ(json["curves"].size(), 3u);
         for (int c = 0; c < 3; ++c) {
           EXPECT_EQ(json["curves"][c]["parameter"], c - 1);
           EXPECT_EQ(Keys(json["curves"][c]),
                     (std::vector<std::string>{"start", "parameter", "points",
                                               "fault"}));
         }
       }},
      {"view", With(kSingle, {"-f", "x*y-y/2", "--view", "0,2,-1,1"}),
       kSingleKeys,
       [](const Json& json) {
         EXPECT_EQ(json["axes"]["x"]["min"], 0);
         EXPECT_EQ(json["axes"]["x"]["max"], 2);
       }},
      {"system",
       {"--dx", "y", "--equilibria", "--nullclines", "--separatrices"},
       kSystemKeys,
       [](const Json& json) {
         const Json& problem = json["problem"];
         EXPECT_EQ(problem["equations"],
                   Json::parse(R"j({"x": "y", "y": "-sin(x)"})j"));
         EXPECT_EQ(problem["dx"], "y");
         EXPECT_EQ(problem["dy"], "-sin(x)");
         EXPECT_EQ(problem["start"], Json::parse(R"({"x": 1, "y": 0})"));
         EXPECT_EQ(problem["t_min"], 0);
         EXPECT_EQ(problem["t_max"], 20);
         EXPECT_EQ(problem["method"], "dopri5");
         EXPECT_EQ(problem["rtol"], 1e-9);
         EXPECT_EQ(problem["atol"], 1e-9);
         const Json& curve = json["curves"][0];
         EXPECT_EQ(curve["start"], Json::parse("[0, 1, 0]"));
         EXPECT_EQ(curve["forward_end"], "reached");
         EXPECT_EQ(curve["points"].back()[0], 20);
         // The pendulum keeps its energy -cos(1).
         for (const Json& p : curve["points"]) {
           const double x = p[1].get<double>();
           const double v = p[2].get<double>();
           ASSERT_NEAR(v * v / 2 - std::cos(x), -std::cos(1.0), 1e-7) << p;
         }
         bool center = false;
         for (const Json& e : json["equilibria"]) {
           if (e["x"] == 0 && e["y"] == 0) {
             center = e["kind"] == "center";
             EXPECT_EQ(e["stable"], nullptr);
             EXPECT_EQ(e["state"], Json::parse(R"({"x": 0, "y": 0})"));
           }
         }
         EXPECT_TRUE(center) << json["equilibria"];
         EXPECT_FALSE(json["nullclines"]["f"].empty());
         EXPECT_FALSE(json["nullclines"]["g"].empty());
       }},
      {"saddle and separatrices",
       {"--dx", "y", "--dy", "x-x*x*x", "--x0", "0.5", "--view",
        "-2,2,-1.5,1.5", "--equilibria", "--separatrices"},
       kSystemKeys,
       [](const Json& json) {
         // x'' = x - x^3 keeps y^2/2 - x^2/2 + x^4/4.
         for (const Json& p : json["curves"][0]["points"]) {
           const double x = p[1].get<double>();
           const double y = p[2].get<double>();
           ASSERT_NEAR(y * y / 2 - x * x / 2 + x * x * x * x / 4, -0.109375,
                       1e-7)
               << p;
         }
         const Json& equilibria = json["equilibria"];
         ASSERT_EQ(equilibria.size(), 3u) << equilibria;
         std::size_t saddle = 3;
         for (std::size_t k = 0; k < 3; ++k) {
           const double x = equilibria[k]["x"].get<double>();
           EXPECT_NEAR(std::fabs(x), x == 0 ? 0 : 1, 1e-12);
           EXPECT_EQ(equilibria[k]["kind"], x == 0 ? "saddle" : "center");
           saddle = x == 0 ? k : saddle;
         }
         ASSERT_LT(saddle, 3u);
         EXPECT_EQ(equilibria[saddle]["stable"], false);
         std::vector<double> eigenvalues;
         for (const Json& e : equilibria[saddle]["eigenvalues"]) {
           EXPECT_EQ(e[1], 0);
           eigenvalues.push_back(e[0].get<double>());
         }
         std::sort(eigenvalues.begin(), eigenvalues.end());
         ASSERT_EQ(eigenvalues.size(), 2u);
         EXPECT_NEAR(eigenvalues[0], -1, 1e-15);
         EXPECT_NEAR(eigenvalues[1], 1, 1e-15);
         EXPECT_EQ(json["separatrices"].size(), 4u);
         for (const Json& s : json["separatrices"]) {
           EXPECT_EQ(s["equilibrium"], saddle);
           EXPECT_GT(s["points"].size(), 10u);
         }
       }},
      {"system sweep",
       {"--dx", "-k*x", "--dy", "1", "--t1", "2", "--x0", "1", "--y0", "0",
        "-e", "1e-9", "--sweep", "k=0:1:3"},
       kSystemKeys,
       [](const Json& json) {
         EXPECT_EQ(json["problem"]["parameters"], Json::parse(R"({"k": 0})"));
         ASSERT_EQ(json["curves"].size(), 3u);
         for (int c = 0; c < 3; ++c) {
           const Json& curve = json["curves"][c];
           const double k = c * 0.5;
           EXPECT_EQ(curve["parameter"], k);
           const Json& end = curve["points"].back();
           EXPECT_EQ(end[0], 2);
           EXPECT_NEAR(end[1].get<double>(), std::exp(-2 * k), 1e-7);
         }
       }},
      {"n equations",
       {"--ode", "x' = s*(y-x)", "--ode", "y' = x*(r-z)-y", "--ode",
        "z' = x*y-b*z", "--param", "s=10, r=28", "--param", "b=2.6666666666667",
        "--init", "x=1,y=1,z=1", "--t1", "1", "--equilibria"},
       kSystemKeys,
       [](const Json& json) {
         const Json& problem = json["problem"];
         EXPECT_EQ(Keys(problem["equations"]),
                   (std::vector<std::string>{"x", "y", "z"}));
         EXPECT_FALSE(problem.contains("dx"));
         EXPECT_EQ(problem["start"], Json::parse(R"({"x":1,"y":1,"z":1})"));
         EXPECT_EQ(Keys(problem["parameters"]),
                   (std::vector<std::string>{"s", "r", "b"}));
         EXPECT_EQ(json["curves"][0]["points"][0].size(), 4u) << "t, x, y, z";
         ASSERT_EQ(json["equilibria"].size(), 3u);
         EXPECT_EQ(Keys(json["equilibria"][1]),
                   (std::vector<std::string>{"state", "unstable_dimension",
                                             "kind", "stable", "eigenvalues"}));
         EXPECT_EQ(json["equilibria"][1]["state"],
                   Json::parse(R"({"x":0,"y":0,"z":0})"));
         EXPECT_EQ(json["equilibria"][1]["eigenvalues"].size(), 3u);
       }},
      {"definitions",
       {"--dx", "y", "--dy", "-w*x", "--def", "w=k*k", "--param", "k=2"},
       kSystemKeys,
       [](const Json& json) {
         EXPECT_EQ(json["problem"]["definitions"],
                   Json::parse(R"({"w": "k*k"})"));
         EXPECT_EQ(Keys(json["problem"]).back(), "definitions");
       }},
      {"single equation by the engine",
       {"-f", "cos(x)*y", "--xmin", "-8", "--xmax", "0", "--y0", "0.5", "-e",
        "1e-12", "--method", "dop853"},
       kSystemKeys,
       [](const Json& json) {
         EXPECT_EQ(json["problem"]["method"], "dop853");
         const Json& end = json["curves"][0]["points"].back();
         EXPECT_EQ(end[0], 0);
         EXPECT_NEAR(end[2].get<double>(), 0.5 * std::exp(std::sin(8.0)),
                     1e-10);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    args.insert(args.end(), {"--json", "-"});
    const Outcome outcome = Run(args);
    ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(Keys(json), row.keys);
    row.check(json);
  }
}

}  // namespace
}  // namespace cli
