/*
 * Checks text layout, the input line and the message boxes. Layout is called directly, and the
 * editing tests pass events straight to a dialog without any application. The scrolling and
 * message box tests need a screen and a running loop, so they queue keys and screen checks in a
 * fake terminal before the call that blocks until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tv/controls.h"
#include "tv/fake_terminal.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "tv/test_app.h"
#include "tv/text.h"
#include "tv/window.h"

namespace tv {
namespace {

TEST(StaticTextTest, CentresBreaksAndWraps) {
  struct Row {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // Some literals are split after \x03 because a hex escape swallows every hex digit that follows:
  // "\x03abc" would be a single escape. "\x03one" can stay whole, as 'o' is no hex digit.
  const Row rows[] = {
      {"abc", 9, {"abc"}},
      {"\x03"
       "abc",
       9,
       {"   abc"}},
      {"\x03"
       "ab",
       9,
       {"   ab"}},
      {"a\rb", 9, {"a", "b"}},
      {"\r\x03"
       "Daten",
       9,
       {"", "  Daten"}},
      {"\x03"
       "x\r\r",
       5,
       {"  x", "", ""}},
      {"one two three", 9, {"one two", "three"}},
      {"\x03one two three", 9, {" one two", "  three"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"a \x03"
       "b",
       9,
       {"a \x03"
        "b"}},  // code 3 inside a line is literal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TStaticText::Layout(row.text, row.width), row.lines);
  }
}

class InputLineTest : public ::testing::Test {
 protected:
  InputLineTest() : dialog(Rect(0, 0, 30, 6), "T") {
    // The dialog owns the line and `line` only points to it. The view is 10 columns wide, of which
    // the outer two are kept for the scroll arrows, and it holds at most 12 characters.
    line = dialog.Insert(std::make_unique<TInputLine>(Rect(2, 2, 12, 3), 12));
  }
  void Type(std::initializer_list<TEvent> events) {
    for (TEvent e : events) {
      dialog.HandleEvent(e);
    }
  }
  TDialog dialog;
  TInputLine* line;
};

TEST_F(InputLineTest, EditsWithCursorKeysAndKeepsTheMaximumLength) {
  struct Row {
    const char* name;
    std::vector<TEvent> events;
    const char* expected;
  };
  // The rows start from "-8.0000" with everything selected, which is why a first typed character
  // or Backspace replaces or clears it all, while End or Home drops the selection. In the length
  // row, 7 characters and 5 typed ones make 12, so the '6' is refused.
  const Row rows[] = {
      {"typing replaces the selection", {CharDown(U'7')}, "7"},
      {"End keeps the text", {KeyDown(kbEnd), CharDown(U'9')}, "-8.00009"},
      {"Home inserts in front", {KeyDown(kbHome), CharDown(U'1')}, "1-8.0000"},
      {"Backspace after Left",
       {KeyDown(kbEnd), KeyDown(kbLeft), KeyDown(kbBack)},
       "-8.000"},
      {"Del at Home", {KeyDown(kbHome), KeyDown(kbDel)}, "8.0000"},
      {"Backspace on the selection clears it", {KeyDown(kbBack)}, ""},
      {"Ins switches to overwriting",
       {KeyDown(kbHome), KeyDown(kbIns), CharDown(U'+')},
       "+8.0000"},
      {"maximum length holds",
       {KeyDown(kbEnd), CharDown(U'1'), CharDown(U'2'), CharDown(U'3'),
        CharDown(U'4'), CharDown(U'5'), CharDown(U'6')},
       "-8.000012345"},
      {"German letters are CP437", {CharDown(U'ä')}, "\x84"},
      {"characters without CP437 code are refused",
       {KeyDown(kbEnd), CharDown(U'€')},
       "-8.0000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    line->SetDataText("-8.0000");
    // Events are copied because HandleEvent takes a reference it may change, and the table is
    // constant.
    for (TEvent e : row.events) {
      dialog.HandleEvent(e);
    }
    EXPECT_EQ(line->data(), row.expected);
  }
}

TEST_F(InputLineTest, ScrollsWithArrowsAtTheEnds) {
  FakeTerminal term(30, 6);
  testing::TestApp app(term);
  line->SetDataText("0123456789AB");  // 12 characters in 8 visible columns
  term.PushAction([&] {
    // The selected text is scrolled to its end: an arrow on the left.
    EXPECT_EQ(term.Text(2, 2, 10), "◄456789AB ");
  });
  term.PushKey(kbHome);
  term.PushAction([&] {
    EXPECT_EQ(term.Text(2, 2, 10), " 01234567►");
    // The view starts at column 2 and its first column is kept for the arrow, so the cursor before
    // the first character is at column 3.
    EXPECT_EQ(term.cursor(), (Point{3, 2}));
    EXPECT_TRUE(term.cursor_visible());
  });
  term.PushKey(kbEsc);
  // The dialog is a member of the fixture and outlives the local `app`, so it is inserted without
  // passing ownership and removed again before `app` is destroyed.
  app.InsertUnowned(&dialog);
  dialog.Select();
  // Runs the dialog's own modal loop by hand, in the way TApplication::Run does for the
  // application; the queued Esc ends it.
  dialog.SetState(sfModal, true);
  dialog.Execute();
  app.Remove(&dialog);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  // MessageBox is given neither of these two, yet it needs a live application to appear in and to
  // read the queued keys from.
  FakeTerminal term{80, 25};
  testing::TestApp app{term};
};

TEST_F(MessageBoxTest, CentredErrorBoxWithCentredLines) {
  // Text counts rows from the top of the screen and the desktop starts at row 1, so the box's
  // desktop rows 7 to 15 are read as 8 to 16.
  term.PushAction([&] {
    // 40 x 9 centred on the 80 x 23 desktop: columns 20..59, rows 7..15.
    EXPECT_EQ(term.Text(20, 8, 40), "╔═[■]═══════════ Error ════════════════╗");
    EXPECT_EQ(term.Text(20, 10, 40),
              "║            Eingabefehler:            ║");
    EXPECT_EQ(term.Text(20, 11, 40),
              "║          alle Werte Zahlen ?         ║");
    EXPECT_EQ(term.Text(20, 12, 40),
              "║            x_min < x_max ?           ║");
    EXPECT_EQ(term.Text(20, 14, 40),
              "║                 OK    ▄              ║");
    EXPECT_EQ(term.Text(20, 16, 40),
              "╚══════════════════════════════════════╝");
  });
  // Queued before the call, because MessageBox returns only once the box has been answered.
  term.PushKey(kbEnter);
  EXPECT_EQ(MessageBox("\x03"
                       "Eingabefehler:\r\x03"
                       "alle Werte Zahlen ?\r"
                       "\x03"
                       "x_min < x_max ?",
                       mfError | mfOKButton),
            cmOK);
}

TEST_F(MessageBoxTest, ResultIsTheButtonsCommand) {
  struct Row {
    const char* name;
    std::function<void()> script;
    std::uint16_t expected;
  };
  // Cancel's caption starts 22 columns into a box that begins at column 20, so the click at column
  // 42 hits its first letter. The plain k works because no view in this box takes typed
  // characters.
  const Row rows[] = {
      {"Enter presses the first button", [&] { term.PushKey(kbEnter); }, cmOK},
      {"Tab, Enter: Cancel",
       [&] {
         term.PushKey(kbTab);
         term.PushKey(kbEnter);
       },
       cmCancel},
      {"Esc", [&] { term.PushKey(kbEsc); }, cmCancel},
      {"Alt+K", [&] { term.PushAlt('k'); }, cmOK},
      {"plain k", [&] { term.PushText("k"); }, cmOK},
      {"click on Cancel", [&] { term.PushClick(42, 14); }, cmCancel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.script();
    term.PushAction([&] {
      EXPECT_EQ(term.Text(20, 8, 40),
                "╔═[■]════════ Information ═════════════╗");
      EXPECT_EQ(term.Text(20, 14, 40),
                "║           OK    ▄   Cancel  ▄        ║");
    });
    // The text holds an umlaut, so it is converted to CP437, the encoding the views expect; the
    // plain ASCII message above needs no conversion.
    EXPECT_EQ(MessageBox(Cp437("\x03"
                               "Datei existiert!\r\x03Überschreiben?"),
                         mfInformation | mfOKButton | mfCancelButton),
              row.expected);
  }
}

TEST_F(MessageBoxTest, RectVariantUsesTheGivenRectangleAndShowsTextLiterally) {
  term.PushAction([&] {
    // The rectangle is relative to the desktop, so its top row 6 is screen row 7. The corner takes
    // three bytes in UTF-8, so the first three bytes are one cell.
    EXPECT_EQ(term.Text(13, 7, 54).substr(0, 3), "╔");
    // Neither the percent sign nor the tildes are interpreted: they take up columns like other
    // characters.
    EXPECT_EQ(term.Text(16, 9, 8), "%s ~x~ 1");
  });
  term.PushKey(kbEnter);
  EXPECT_EQ(
      MessageBoxRect(Rect(13, 6, 67, 17), "%s ~x~ 100%", mfError | mfOKButton),
      cmOK);
}

}  // namespace
}  // namespace tv
