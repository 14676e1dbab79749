#include "app/solver_app.h"

#include <memory>
#include <vector>

#include "app/calculator_window.h"
#include "app/commands.h"
#include "app/info_box.h"
#include "app/program_end.h"
#include "messages/text.h"
#include "tv/menu.h"
#include "tv/text.h"

namespace app {

namespace {

using messages::Cp437Text;
using Id = messages::MessageId;

}  // namespace

// The heap budget of the gadget comes from free_memory.h, so there is
// nothing to set before the framework starts.
TSolverApp::TSolverApp(tv::Terminal& terminal, messages::Language language)
    : TApplication(terminal),
      language_(language),
      session_(NewDesktopSession(language, picture_outputs_.Factory())) {
  tv::Rect r = GetExtent();
  r.a.x = r.b.x - 9;
  r.b.y = r.a.y + 1;
  clock_ = Insert(std::make_unique<ClockView>(r));

  r = GetExtent();
  r.b.x = r.b.x - 1;
  r.a.x = r.b.x - 9;
  r.a.y = r.b.y - 1;
  heap_ = Insert(std::make_unique<HeapView>(r));
  // Both gadgets stay glued to the right edge (and the heap to the bottom)
  // when the terminal is resized.
  clock_->grow_mode = tv::gfGrowLoX | tv::gfGrowHiX;
  heap_->grow_mode = tv::gfGrowAll;

  ShowInfo(language_);
}

void TSolverApp::InitMenuBar() {
  tv::Rect r = GetExtent();
  r.b.y = r.a.y + 1;
  SetMenuBar(std::make_unique<tv::TMenuBar>(
      r, tv::NewMenu({
             tv::NewItem(Cp437Text(Id::MenuInput, language_), "", tv::kbNoKey,
                         cmInput, hcInput),
             tv::NewItem(Cp437Text(Id::MenuLoad, language_), "", tv::kbNoKey,
                         cmLoad, hcLoad),
             tv::NewItem(Cp437Text(Id::MenuCalculator, language_), "",
                         tv::kbNoKey, cmCalculator, hcCalculator),
             tv::NewItem(Cp437Text(Id::MenuInfo, language_), "", tv::kbNoKey,
                         cmInfo, hcInfo),
             tv::NewItem(Cp437Text(Id::MenuSystem, language_), "", tv::kbNoKey,
                         cmSystem, hcSystem),
             tv::NewItem(Cp437Text(Id::MenuParameter, language_), "",
                         tv::kbNoKey, cmParameter, hcParameter),
         })));
}

void TSolverApp::InitStatusLine() {
  tv::Rect r = GetExtent();
  r.a.y = r.b.y - 1;
  SetStatusLine(std::make_unique<tv::TStatusLine>(
      r, std::vector<tv::TStatusDef>{tv::NewStatusDef(
             0, 0xFFFF,
             {tv::NewStatusKey(Cp437Text(Id::StatusExit, language_), tv::kbAltX,
                               tv::cmQuit),
              tv::NewStatusKey(Cp437Text(Id::StatusMenu, language_), tv::kbF10,
                               tv::cmMenu),
              tv::NewStatusKey(Cp437Text(Id::StatusCloseWindow, language_),
                               tv::kbEsc, tv::cmClose)})}));
}

void TSolverApp::HandleEvent(tv::TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.what != tv::evCommand) {
    return;
  }
  switch (event.message.command) {
    case cmInput:
      InputCommand(session_);
      break;
    case cmLoad:
      LoadCommand(session_);
      break;
    case cmCalculator:
      OpenCalculator(language_);
      break;
    case cmInfo:
      ShowInfo(language_);
      break;
    case cmSystem:
      SystemCommand(session_);
      break;
    case cmParameter:
      ParameterCommand(session_);
      break;
    default:
      return;
  }
  ClearEvent(event);
}

void TSolverApp::Idle() {
  TApplication::Idle();
  if (const int signal_number = PendingTerminationSignal()) {
    throw TerminationRequest{signal_number};
  }
  clock_->Update();
  heap_->Update();
}

void OpenCalculator(messages::Language language) {
  auto window = std::make_unique<CalculatorWindow>(language);
  window->help_ctx = hcCalculator;
  tv::Desktop()->Insert(std::move(window));
}

}  // namespace app
