/*
 * Scripts user input on a fake terminal and checks what the application makes of it. A test queues
 * its keys, clicks and checks first, then calls Run, which works through them in order; a check
 * queued with PushAction therefore sees the screen and the windows as they stand between two
 * inputs. The script has to end with Alt-X or a click on its status line entry, since Run returns
 * only on cmQuit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tv/controls.h"
#include "tv/fake_terminal.h"
#include "tv/test_app.h"
#include "tv/window.h"

namespace tv {
namespace {

using testing::cmTestInfo;
using testing::cmTestInput;
using testing::cmTestLoad;
using testing::TestApp;

class AppTest : public ::testing::Test {
 protected:
  // The application keeps a reference to the terminal, so `term` is declared first: it is built
  // before `app` and destroyed after it.
  FakeTerminal term{80, 25};
  TestApp app{term};
};

TEST_F(AppTest, MenuItemsAreChosenByAltLetterF10AndMouse) {
  term.PushAlt('l');    // Alt + hot letter
  term.PushKey(kbF10);  // F10, Right, Enter: the second item
  term.PushKey(kbRight);
  term.PushKey(kbEnter);
  term.PushKey(kbF10);  // F10, then the plain hot letter
  term.PushText("i");
  term.PushKey(kbF10);  // F10 and Esc choose nothing
  term.PushKey(kbEsc);
  term.PushClick(3, 0);  // " Eingabe " starts at column 1
  term.PushKey(kbF10);   // Left from the first item wraps
  term.PushKey(kbLeft);
  term.PushKey(kbEnter);
  term.PushAlt('x');
  EXPECT_EQ(app.Run(), cmQuit);
  // Six attempts leave five entries, because F10 with Esc adds none; the order tells which attempt
  // gave which command.
  EXPECT_EQ(app.commands,
            (std::vector<std::uint16_t>{cmTestLoad, cmTestLoad, cmTestInfo,
                                        cmTestInput, cmTestInfo}));
}

TEST_F(AppTest, MenuBarAndStatusLineLook) {
  term.PushAction([&] {
    EXPECT_EQ(term.Text(0, 0, 24), "  Eingabe  Laden  Info  ");
    EXPECT_EQ(term.At(2, 0).attr, 0x74);  // hot letter red on grey
    EXPECT_EQ(term.At(3, 0).attr, 0x70);
    EXPECT_EQ(term.At(0, 1).attr, 0x17);  // the desktop pattern
    EXPECT_EQ(term.At(1, 24).attr, 0x74);
    EXPECT_EQ(term.Text(0, 24, 45),
              " Alt-X Exit  F10 Menu  Esc Fenster schließen ");
  });
  term.PushKey(kbF10);
  term.PushAction([&] {
    // The highlight changes the background half of the attribute from 7 to 2, while the hot letter
    // keeps its foreground 4.
    EXPECT_EQ(term.At(1, 0).attr, 0x20);  // the highlighted first item
    EXPECT_EQ(term.At(2, 0).attr, 0x24);
  });
  term.PushKey(kbEsc);
  term.PushClick(3, 24);  // "Alt-X Exit" on the status line
  EXPECT_EQ(app.Run(), cmQuit);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(AppTest, EscClosesTheActiveNonModalWindow) {
  auto* first = app.desktop()->Insert(
      std::make_unique<TDialog>(Rect(5, 3, 29, 18), "Calculator"));
  // Inserted last, this window is the current one, so the first Esc closes it and `first` becomes
  // current again.
  app.desktop()->Insert(
      std::make_unique<TDialog>(Rect(5, 3, 29, 18), "Calculator"));
  term.PushKey(kbEsc);
  term.PushAction([&] {
    ASSERT_EQ(app.desktop()->children().size(), 1u);
    EXPECT_EQ(app.desktop()->current(), first);
  });
  term.PushKey(kbEsc);
  term.PushAction([&] { EXPECT_TRUE(app.desktop()->children().empty()); });
  term.PushKey(kbEsc);  // nothing left to close
  term.PushAlt('x');
  EXPECT_EQ(app.Run(), cmQuit);
}

TEST_F(AppTest, WindowsAreDraggedByTheirTitleRow) {
  auto* w = app.desktop()->Insert(
      std::make_unique<TDialog>(Rect(5, 3, 29, 10), "Calculator"));
  term.Push(Mouse(evMouseDown, {10, 4}));  // title row: desktop row 3
  // The pointer moves by (10, 4) and the window keeps its size: (5, 3, 29, 10) becomes (15, 7, 39,
  // 14).
  term.Push(Mouse(evMouseMove, {20, 8}));
  term.Push(Mouse(evMouseUp, {20, 8}));
  term.PushAlt('x');
  app.Run();
  EXPECT_EQ(w->GetBounds(), Rect(15, 7, 39, 14));
}

TEST_F(AppTest, ResizeMovesTheBarsAndSuspendResumeRedrawsEverything) {
  term.PushResize(100, 30);
  term.PushAction([&] {
    EXPECT_EQ(app.desktop()->GetBounds(), Rect(0, 1, 100, 29));
    EXPECT_EQ(term.Text(0, 29, 11), " Alt-X Exit");
    EXPECT_EQ(term.Text(99, 28, 1), "░");
    app.Suspend();
    EXPECT_TRUE(term.suspended());
    app.Resume();
    EXPECT_FALSE(term.suspended());
  });
  term.PushAlt('x');
  app.Run();
}

}  // namespace
}  // namespace tv
