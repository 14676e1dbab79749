/*
 * Runs a small modal dialog against a scripted terminal and checks which command ends it, what
 * data it returns and what it draws. Each test queues its keys, clicks and actions on the terminal
 * first and then calls ExecView, which does not return until the dialog ends; checks needed in the
 * middle are therefore queued as actions. If no step ends the dialog, the terminal throws
 * ScriptExhausted once its idle limit is passed, so a broken test fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tv/application.h"
#include "tv/controls.h"
#include "tv/fake_terminal.h"
#include "tv/input_line.h"
#include "tv/test_app.h"
#include "tv/text.h"
#include "tv/window.h"

namespace tv {
namespace {

// The input dialog's shape: two input lines with labels, then Bild and Ende.
struct TwoLineDialog {
  // The order of insertion is part of the tests: Ende goes in last and so starts with the focus,
  // and Tab wraps from it to the first input line. Each input line is inserted before its label,
  // which needs the pointer.
  explicit TwoLineDialog() : dialog(Rect(3, 4, 43, 14), "Eingabe") {
    first = dialog.Insert(std::make_unique<TInputLine>(Rect(11, 2, 31, 3), 12));
    dialog.Insert(
        std::make_unique<TLabel>(Rect(2, 2, 10, 3), "x_min =", first));
    second =
        dialog.Insert(std::make_unique<TInputLine>(Rect(11, 4, 31, 5), 12));
    dialog.Insert(
        std::make_unique<TLabel>(Rect(2, 4, 10, 5), "x_max =", second));
    ok = dialog.Insert(std::make_unique<TButton>(Rect(5, 7, 15, 9), "~B~ild",
                                                 cmOK, bfDefault));
    cancel = dialog.Insert(std::make_unique<TButton>(
        Rect(20, 7, 30, 9), "~E~nde", cmCancel, bfNormal));
  }
  // Owns all the controls; the pointers below only refer to them and are valid as long as the
  // dialog is.
  TDialog dialog;
  TInputLine* first;
  TInputLine* second;
  TButton* ok;
  TButton* cancel;
};

class DialogTest : public ::testing::Test {
 protected:
  FakeTerminal term{80, 25};
  testing::TestApp app{term};
};

TEST_F(DialogTest, FocusAndDefaultButtonRules) {
  struct Row {
    const char* name;
    std::function<void(FakeTerminal&)> script;
    std::uint16_t expected;
  };
  const Row rows[] = {
      {"Enter at once presses the focused last button",
       [](FakeTerminal& t) { t.PushKey(kbEnter); }, cmCancel},
      {"Tab wraps to the first input line, Enter presses the default",
       [](FakeTerminal& t) {
         t.PushKey(kbTab);
         t.PushKey(kbEnter);
       },
       cmOK},
      {"Shift-Tab goes back to Bild",
       [](FakeTerminal& t) {
         t.PushKey(kbShiftTab);
         t.PushKey(kbEnter);
       },
       cmOK},
      {"Esc cancels", [](FakeTerminal& t) { t.PushKey(kbEsc); }, cmCancel},
      {"Alt+B presses Bild", [](FakeTerminal& t) { t.PushAlt('b'); }, cmOK},
      {"plain b presses Bild when a button has the focus",
       [](FakeTerminal& t) { t.PushText("b"); }, cmOK},
      {"plain e presses the focused Ende itself",
       [](FakeTerminal& t) { t.PushText("e"); }, cmCancel},
      {"Space presses the focused button",
       [](FakeTerminal& t) { t.PushText(" "); }, cmCancel},
      {"plain b is typed into a focused input line, Enter then presses Bild",
       [](FakeTerminal& t) {
         t.PushKey(kbTab);
         t.PushText("b");
         t.PushKey(kbEnter);
       },
       cmOK},
  };
  // The terminal and the application are shared by all rows, but each row gets a new dialog, so
  // the focus starts on Ende again. ScriptDone makes sure that no unread key is left over to
  // disturb the next row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TwoLineDialog d;
    row.script(term);
    EXPECT_EQ(app.desktop()->ExecView(d.dialog), row.expected);
    EXPECT_TRUE(term.ScriptDone());
  }
}

TEST_F(DialogTest, TypingReplacesTheSelectedTextAndGetDataReturnsIt) {
  TwoLineDialog d;
  // One string for each input line, in order of insertion; labels and buttons take no part in the
  // record.
  d.dialog.SetData({"-8.0000", "0.0000"});
  term.PushKey(kbTab);  // wraps to the first line, which selects its text
  term.PushText("1,5");
  term.PushKey(kbTab);
  // End gives up the selection made by Tab and moves behind the text, so the 1 is appended: 0.0000
  // becomes 0.00001. Without it the 1 would replace the text, as happens in the first line.
  term.PushKey(kbEnd);
  term.PushText("1");
  term.PushKey(kbEnter);
  ASSERT_EQ(app.desktop()->ExecView(d.dialog), cmOK);
  EXPECT_EQ(d.dialog.GetData(), (DataRecord{"1,5", "0.00001"}));
}

TEST_F(DialogTest, IdleRunsWhileAModalDialogWaits) {
  TwoLineDialog d;
  // Fifty empty reads are answered with no event and the 51st throws, which leaves room for at
  // least 50 idle calls.
  term.SetIdleLimit(50);
  EXPECT_THROW(app.desktop()->ExecView(d.dialog), ScriptExhausted);
  EXPECT_GE(app.idle_calls, 50);
  // The dialog was taken off the desktop although the loop was left by an
  // exception.
  EXPECT_TRUE(app.desktop()->children().empty());
}

TEST_F(DialogTest, ClickOnLabelFocusesItsLineAndCloseBoxCancels) {
  TwoLineDialog d;
  // The dialog's origin is (3, 5) on the screen (the desktop starts at row 1).
  term.PushClick(3 + 4, 5 + 4);  // the second label
  // Played only after both the press and the release of the click have been read, so the focus has
  // already moved.
  term.PushAction([&] {
    EXPECT_EQ(d.dialog.current(), d.second);
    // The label of the focused line is highlighted, the other one is not.
    EXPECT_EQ(term.At(3 + 4, 5 + 4).attr, 0x7F);
    EXPECT_EQ(term.At(3 + 4, 5 + 2).attr, 0x70);
  });
  term.PushClick(3 + 3, 5);  // the close box "[■]" at columns 2..4
  EXPECT_EQ(app.desktop()->ExecView(d.dialog), cmCancel);
}

TEST_F(DialogTest, DrawsTheDialogOnTheDesktop) {
  TwoLineDialog d;
  term.PushAction([&] {
    EXPECT_EQ(term.Text(0, 5, 3), "░░░");
    EXPECT_EQ(term.Text(3, 5, 40), "╔═[■]══════════ Eingabe ═══════════════╗");
    // Screen row 12 is dialog row 7, the top row of the buttons. Bild covers dialog columns 5 to
    // 14, the last of which is its shadow.
    EXPECT_EQ(term.Text(3, 12, 40), "║      Bild   ▄       Ende   ▄         ║");
    EXPECT_EQ(term.Text(3, 13, 40), "║     ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀         ║");
    // The focused Ende is the default; Bild loses the default colour.
    EXPECT_EQ(term.At(3 + 21, 12).attr, 0x2F);
    EXPECT_EQ(term.At(3 + 6, 12).attr, 0x20);
    EXPECT_EQ(term.Text(0, 0, 23), "  Eingabe  Laden  Info ");
    EXPECT_NE(term.Row(24).find("Alt-X Exit  F10 Menu  Esc Fenster schließen"),
              std::string::npos);
  });
  term.PushKey(kbEsc);
  EXPECT_EQ(app.desktop()->ExecView(d.dialog), cmCancel);
}

}  // namespace
}  // namespace tv
