/*
 * TestApp fills in the hooks of TApplication: two build the bars from the current extent, one logs
 * commands and one counts idle calls. A test reads the public members afterwards to see what came
 * through the event path.
 */
#pragma once

// A small application for the headless tests: the menu bar and status line
// of the solver program's shape, and counters for idle calls and commands.

#include <memory>
#include <vector>

#include "tv/application.h"
#include "tv/fake_terminal.h"
#include "tv/text.h"

namespace tv::testing {

// The three values lie above 1000, the bound from which HandleEvent records a command.
inline constexpr std::uint16_t cmTestInput = 1007;
inline constexpr std::uint16_t cmTestLoad = 1008;
inline constexpr std::uint16_t cmTestInfo = 1002;

class TestApp : public TApplication {
 public:
  using TApplication::TApplication;

  void InitMenuBar() override {
    Rect r = GetExtent();
    // The bottom edge is exclusive, so this leaves exactly the top row.
    r.b.y = r.a.y + 1;
    SetMenuBar(std::make_unique<TMenuBar>(
        r, NewMenu({NewItem("~E~ingabe", "", kbNoKey, cmTestInput, 21),
                    NewItem("~L~aden", "", kbNoKey, cmTestLoad, 22),
                    NewItem("~I~nfo", "", kbNoKey, cmTestInfo, 8)})));
  }
  void InitStatusLine() override {
    Rect r = GetExtent();
    r.a.y = r.b.y - 1;
    SetStatusLine(std::make_unique<TStatusLine>(
        r, std::vector<TStatusDef>{
               NewStatusDef(0, 0xFFFF,
                            {NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit),
                             NewStatusKey("~F10~ Menu", kbF10, cmMenu),
                             NewStatusKey(Cp437("~Esc~ Fenster schließen"),
                                          kbEsc, cmClose)})}));
  }
  // The base class goes first, so only commands it left uncleared are recorded, in order of
  // arrival. Clearing the event then marks it as handled.
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand && event.message.command >= 1000) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }
  void Idle() override { ++idle_calls; }

  int idle_calls = 0;
  std::vector<std::uint16_t> commands;
};

}  // namespace tv::testing
