#include "ui/progress_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/solve.h"
#include "messages/language.h"
#include "model/problem.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/fake_terminal.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

// A computation long enough to be seen: accuracy 0 keeps the steps small.
model::Problem LongProblem() {
  model::Problem problem;
  model::SetDefaults(problem);
  problem.accuracy = real::StoreReal6(0.0L);
  return problem;
}

TEST(ProgressBoxTest, ShowsProgressAndEscCancelsLeavingNothingBehind) {
  const struct {
    messages::Language language;
    std::vector<std::string> shown;
    std::string not_shown;
  } rows[] = {
      {messages::Language::German,
       {"Berechnung läuft ...", "Abbruch mit <ESC>", "Wertebereich, x = "},
       "Computing"},
      {messages::Language::English,
       {"Computing ...", "Cancel: <ESC>", "range, x = "},
       "Berechnung"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown[0]);
    tv::FakeTerminal term(80, 25);
    tv::TApplication app(term);
    app.Redraw();
    const std::string desktop = term.ToString();
    std::string during;
    term.PushAction([&] { during = term.ToString(); });
    term.PushKey(tv::kbEsc);
    std::optional<compute::Result> run;
    {
      ProgressBox box(row.language, 0ms);
      compute::SolveOptions options;
      options.progress = box.Callback();
      run = compute::Solve(LongProblem(), options);
      EXPECT_TRUE(box.shown());
    }
    ASSERT_TRUE(run.has_value());
    EXPECT_TRUE(run->cancelled());
    EXPECT_FALSE(run->ok());
    for (const std::string& text : row.shown) {
      EXPECT_NE(during.find(text), std::string::npos) << during;
    }
    EXPECT_EQ(during.find(row.not_shown), std::string::npos) << during;
    EXPECT_TRUE(term.ScriptDone());
    app.Redraw();
    EXPECT_EQ(term.ToString(), desktop);
  }
}

// A computation shorter than the delay shows nothing and reads no key.
TEST(ProgressBoxTest, ShortComputationShowsNothing) {
  tv::FakeTerminal term(80, 25);
  tv::TApplication app(term);
  term.PushKey(tv::kbEsc);
  model::Problem problem;
  model::SetDefaults(problem);
  ProgressBox box(messages::Language::German, 10s);
  compute::SolveOptions options;
  options.progress = box.Callback();
  const compute::Result run = compute::Solve(problem, options);
  EXPECT_TRUE(run.ok());
  EXPECT_FALSE(box.shown());
  EXPECT_FALSE(term.ScriptDone());
}

}  // namespace
}  // namespace ui
