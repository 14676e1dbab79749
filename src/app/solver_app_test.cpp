#include "app/solver_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "app/calculator_window.h"
#include "app/commands.h"
#include "app/gadgets.h"
#include "messages/language.h"
#include "tv/fake_terminal.h"

namespace app {
namespace {

using tv::FakeTerminal;

// The cast gives null for a desktop child of another type, so other windows are not counted.
int CalculatorCount(const tv::TApplication& app) {
  int count = 0;
  for (const tv::TView* v : app.desktop()->children()) {
    count += dynamic_cast<const CalculatorWindow*>(v) != nullptr ? 1 : 0;
  }
  return count;
}

// The last child is taken as the top window. The result is null when the desktop is empty or that
// child is not a calculator.
CalculatorWindow* TopCalculator(const tv::TApplication& app) {
  const auto& children = app.desktop()->children();
  return children.empty() ? nullptr
                          : dynamic_cast<CalculatorWindow*>(children.back());
}

// A script step that only lets the application run its idle work.
void PushIdle(FakeTerminal& term) {
  term.PushAction([] {});
}

// DGLPLOT_LANG=en (read once at start-up) gives the English desktop.
TEST(SolverAppTest, DesktopComesUpInEnglishWhenAskedFor) {
  setenv("DGLPLOT_LANG", "en", 1);
  const messages::Language language = messages::LanguageFromEnvironment();
  unsetenv("DGLPLOT_LANG");
  FakeTerminal term(80, 25);
  const int x = (80 - 45) / 2;
  const int y = 1 + (25 - 2 - 11) / 2;
  term.PushAction([&] {
    EXPECT_EQ(term.Text(x, y, 30), "╔═[■]══════════════ Info ═════");
    EXPECT_EQ(term.Text(x + 1, y + 2, 43),
              "      Numerical solution of explicit       ");
    EXPECT_EQ(term.Text(x + 1, y + 3, 43),
              "    first-order differential equations     ");
  });
  term.PushKey(tv::kbEnter);
  TSolverApp app(term, language);
  EXPECT_TRUE(term.ScriptDone());
  app.Redraw();
  EXPECT_EQ(term.Row(0).substr(0, 32), "  Input  Load  Calculator  Info ");
  EXPECT_EQ(term.Text(0, 24, 40), " Alt-X Exit  F10 Menu  Esc Close window ");
}

TEST(SolverAppTest, StartShowsTheCentredInfoBoxUntilItIsClosed) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{80, 25}, Size{100, 30}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" +
                 std::to_string(size.height));
    FakeTerminal term(size.width, size.height);
    const int x = (size.width - 45) / 2;
    const int y = 1 + (size.height - 2 - 11) / 2;
    bool seen = false;
    term.PushAction([&] {
      seen = true;
      EXPECT_EQ(term.Text(x, y, 30), "╔═[■]══════════════ Info ═════");
      EXPECT_EQ(term.Text(x, y + 10, 1), "╚");
      EXPECT_EQ(term.Text(x + 1, y + 2, 43),
                "     Numerische Lösung von expliziten      ");
      EXPECT_EQ(term.Text(x + 1, y + 3, 43),
                "  Differential-Gleichungen erster Ordnung  ");
      EXPECT_EQ(term.Text(x + 1, y + 5, 43),
                "            Version 1.0 (2026)             ");
      EXPECT_EQ(term.Text(x + 1, y + 8, 24), "                   OK   ");
    });
    term.PushKey(tv::kbEnter);
    TSolverApp app(term, messages::Language::German);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_TRUE(app.desktop()->children().empty());

    // The empty desktop with the bars and both gadgets on their edges.
    app.Redraw();
    EXPECT_EQ(term.Row(0).substr(0, 34), "  Eingabe  Laden  T-Rechner  Info ");
    EXPECT_TRUE(std::regex_match(term.Text(size.width - 9, 0, 9),
                                 std::regex(R"(\d\d:\d\d:\d\d )")))
        << term.Row(0);
    const std::string heap = term.Text(size.width - 10, size.height - 1, 9);
    EXPECT_TRUE(std::regex_match(heap, std::regex(R"( *[1-9]\d*)"))) << heap;
    EXPECT_EQ(heap, std::string(9 - std::to_string(app.heap()->amount()).size(),
                                ' ') +
                        std::to_string(app.heap()->amount()));
    EXPECT_EQ(term.Text(0, size.height - 1, 45),
              " Alt-X Exit  F10 Menu  Esc Fenster schließen ");
    // Both gadgets take the menu bar's normal colour.
    EXPECT_EQ(term.At(size.width - 9, 0).attr,
              term.At(size.width - 11, 0).attr);
    EXPECT_EQ(term.At(size.width - 2, size.height - 1).attr,
              term.At(size.width - 12, size.height - 1).attr);
  }
}

TEST(SolverAppTest, InfoBoxClosesWithEscOkAndTheCloseBox) {
  const std::function<void(FakeTerminal&)> closers[] = {
      [](FakeTerminal& t) { t.PushKey(tv::kbEsc); },
      [](FakeTerminal& t) { t.PushAlt('o'); },
      [](FakeTerminal& t) { t.PushClick(17 + 19, 7 + 8); },  // OK
      [](FakeTerminal& t) { t.PushClick(17 + 3, 7); },       // close box
  };
  int row = 0;
  for (const auto& close : closers) {
    SCOPED_TRACE(row++);
    FakeTerminal term(80, 25);
    close(term);
    TSolverApp app(term, messages::Language::German);
    EXPECT_TRUE(app.desktop()->children().empty());
  }
}

TEST(SolverAppTest, MenuMouseF10AndAltGiveTheSameCommand) {
  const std::function<void(FakeTerminal&)> choices[] = {
      [](FakeTerminal& t) { t.PushAlt('t'); },
      [](FakeTerminal& t) { t.PushClick(20, 0); },
      [](FakeTerminal& t) {
        t.PushKey(tv::kbF10);
        t.PushKey(tv::kbRight);
        t.PushKey(tv::kbRight);
        t.PushKey(tv::kbEnter);
      },
  };
  int row = 0;
  for (const auto& choose : choices) {
    SCOPED_TRACE(row++);
    FakeTerminal term(80, 25);
    term.PushKey(tv::kbEnter);  // closes the Info box
    choose(term);
    term.PushKey(tv::kbAltX);
    TSolverApp app(term, messages::Language::German);
    EXPECT_EQ(app.Run(), tv::cmQuit);
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(CalculatorCount(app), 1);
  }
}

TEST(ClockTextTest, TwoDigitsEachWithLeadingZeros) {
  struct Row {
    int hour, minute, second;
    const char* text;
  };
  for (const Row row : {Row{9, 5, 7, "09:05:07"}, Row{0, 0, 0, "00:00:00"},
                        Row{23, 59, 59, "23:59:59"}}) {
    SCOPED_TRACE(row.text);
    std::tm time{};
    time.tm_hour = row.hour;
    time.tm_min = row.minute;
    time.tm_sec = row.second;
    EXPECT_EQ(ClockText(time), row.text);
  }
}

class DispatchTest : public ::testing::Test {
 protected:
  // Sends `command` to the application as the menu does; returns whether the
  // event was handled.
  bool Send(std::uint16_t command) {
    // HandleEvent takes the event by reference, and ClearEvent turns it into evNothing, which is
    // how a handled command is told from an ignored one.
    tv::TEvent event = tv::Command(command);
    app.HandleEvent(event);
    return event.what == tv::evNothing;
  }

  FakeTerminal term{80, 25};
  bool info_closer_pushed_ = (term.PushKey(tv::kbEnter), true);
  TSolverApp app{term, messages::Language::German};
};

TEST_F(DispatchTest, CalculatorCommandOpensWindowsAtTheSamePlace) {
  ASSERT_TRUE(Send(cmCalculator));
  ASSERT_TRUE(Send(cmCalculator));
  ASSERT_EQ(CalculatorCount(app), 2);
  for (const tv::TView* v : app.desktop()->children()) {
    // The bounds are relative to the desktop, which begins below the menu bar, so the window's
    // top-left corner (5, 3) is (5, 4) on the screen.
    EXPECT_EQ(v->GetBounds(), tv::Rect(5, 3, 29, 18));
    EXPECT_EQ(v->help_ctx, hcCalculator);
  }
  EXPECT_EQ(app.GetHelpCtx(), hcCalculator);
}

TEST_F(DispatchTest, InfoInputAndLoadRunTheirBoxesModally) {
  struct Row {
    std::uint16_t command;
    const char* title;
    std::uint16_t closer;
  };
  // The input dialog writes QKR.PAR into the working directory.
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "dglplot-app-dispatch";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  for (const Row row : {Row{cmInfo, " Info ", tv::kbEnter},
                        Row{cmInput, " Eingabe ", tv::kbEnter},
                        Row{cmLoad, " Datei öffnen ", tv::kbEsc}}) {
    SCOPED_TRACE(row.title);
    bool seen = false;
    // Queued before Send, which returns only when the box has closed. The action therefore sees
    // the box open, and the closer pushed after it ends the modal loop.
    term.PushAction(
        [&] { seen = term.ToString().find(row.title) != std::string::npos; });
    term.PushKey(row.closer);
    EXPECT_TRUE(Send(row.command));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_TRUE(app.desktop()->children().empty());
  }
  // Leave the directory before removing it, and restore it for the tests that follow in this
  // process.
  std::filesystem::current_path(old_cwd);
  std::filesystem::remove_all(dir);
}

TEST_F(DispatchTest, OtherCommandsAreLeftUntouched) {
  // With an empty desktop there is no window to take cmClose, so it must come back as unhandled,
  // just like the unknown number 999.
  for (std::uint16_t command : {std::uint16_t{999}, tv::cmClose, tv::cmOK}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(Send(command));
  }
  EXPECT_TRUE(app.desktop()->children().empty());
}

class CalculatorWindowTest : public DispatchTest {
 protected:
  // The display's row and columns on the screen.
  std::string Shown() { return term.Text(8, 6, 18); }
};

// The script is queued in full and Run plays it once. The underscore changes the sign, so "12_*3="
// gives -12 * 3 = -36; the clicks then clear this and compute 7 + 1 = 8.
TEST_F(CalculatorWindowTest, KeyboardAndButtonsFeedTheDisplay) {
  std::string after_keys, after_clicks, after_clear;
  term.PushAlt('t');
  term.PushText("12_*3=");
  term.PushAction([&] { after_keys = Shown(); });
  // Buttons: "7" at row 2, column 0; "+" at row 4, column 3; "1" at row 3,
  // column 0; "=" at row 4, column 2. Button (col, row) sits at window
  // (2 + 5 col, 4 + 2 row), the window at screen (5, 4).
  auto click = [&](int col, int row) {
    // The extra 1 moves the click inside the button: "=" at (2, 4) is clicked at column 5 + 2 + 10
    // + 1 = 18, row 4 + 4 + 8 = 16.
    term.PushClick(5 + 2 + 5 * col + 1, 4 + 4 + 2 * row);
  };
  click(0, 0);  // C
  click(0, 1);  // 7
  click(3, 4);  // +
  click(0, 3);  // 1
  click(2, 4);  // =
  term.PushAction([&] {
    after_clicks = Shown();
    // The buttons never take the focus from the display.
    EXPECT_EQ(TopCalculator(app)->current(), TopCalculator(app)->display());
  });
  // The error must outlast further input: the 5 and Enter after the division by zero leave it on
  // the display until C resets it to 0.
  term.PushText("1/0=5");
  term.PushKey(tv::kbEnter);
  term.PushAction([&] { EXPECT_EQ(Shown(), "            Error "); });
  term.PushText("C");
  term.PushAction([&] { after_clear = Shown(); });
  term.PushKey(tv::kbAltX);
  app.Run();
  EXPECT_EQ(after_keys, "              -36 ");
  EXPECT_EQ(after_clicks, "                8 ");
  EXPECT_EQ(after_clear, "                0 ");
}

// An idle step comes before the later readings because the amount is refreshed in Idle. The test
// asks only that memory falls on opening and rises again on closing, not that it returns to
// exactly the first value.
TEST_F(CalculatorWindowTest, FreeMemoryChangesWhenAWindowOpensAndCloses) {
  std::size_t before = 0, open = 0, closed = 0;
  term.PushAction([&] { before = app.heap()->amount(); });
  term.PushAlt('t');
  PushIdle(term);
  term.PushAction([&] { open = app.heap()->amount(); });
  term.PushKey(tv::kbEsc);  // the status line's cmClose closes the window
  PushIdle(term);
  PushIdle(term);
  term.PushAction([&] { closed = app.heap()->amount(); });
  term.PushKey(tv::kbAltX);
  app.Run();
  EXPECT_EQ(CalculatorCount(app), 0);
  EXPECT_LT(open, before);
  EXPECT_GT(closed, open);
  // The shown amount follows the gadget's value.
  app.Redraw();
  // With right alignment the digits start at 9 minus their count, for example at offset 3 for six
  // digits.
  EXPECT_EQ(term.Text(70, 24, 9).find(std::to_string(closed)),
            9 - std::to_string(closed).size());
}

}  // namespace
}  // namespace app
