#pragma once

#include "app/gadgets.h"
#include "messages/language.h"
#include "tv/application.h"
#include "tv/terminal.h"
#include "ui/picture_display.h"
#include "ui/session.h"

namespace app {

/// The program's application object: the desktop with the menu bar
/// ("~E~ingabe", "~L~aden", "~T~-Rechner", "~I~nfo"), the status line
/// ("~Alt-X~ Exit", "~F10~ Menu", "~Esc~ Fenster schließen"), a clock on the
/// last 9 columns of the top row and the free-memory display on 9 columns of
/// the bottom row ending one column before the edge.
///
/// The constructor shows the Info box modally, so the terminal's script (in
/// tests) must already hold the keys that close it. Run then runs the event
/// loop until cmQuit (Alt-X).
class TSolverApp : public tv::TApplication {
 public:
  /// Every text of the desktop speaks `language`.
  TSolverApp(tv::Terminal& terminal, messages::Language language);

  void HandleEvent(tv::TEvent& event) override;
  void Idle() override;
  void InitMenuBar() override;
  void InitStatusLine() override;

  ClockView* clock() const { return clock_; }
  HeapView* heap() const { return heap_; }

 private:
  messages::Language language_;
  // Where the desktop's pictures are shown: the terminal is asked what it
  // can show at the first picture only, for as long as the desktop runs.
  // The session borrows it, so it comes first.
  ui::PictureOutputs picture_outputs_;
  // The problem, system, parameters and picture the desktop's commands work
  // on, in the desktop's language, for as long as the desktop runs.
  ui::Session session_;
  ClockView* clock_ = nullptr;
  HeapView* heap_ = nullptr;
};

}  // namespace app
