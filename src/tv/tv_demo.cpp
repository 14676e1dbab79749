// A small desktop on the real terminal: menu bar, status line, a dialog with
// input lines and buttons, message boxes and the file dialog. Used by the
// tmux end-to-end test and for trying the framework by hand.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "tv/application.h"
#include "tv/controls.h"
#include "tv/curses_terminal.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "tv/text.h"
#include "tv/window.h"

namespace {

// These values must differ from the framework commands handled in TApplication, because both
// travel through the same HandleEvent.
constexpr std::uint16_t cmDemoInput = 1007;
constexpr std::uint16_t cmDemoInfo = 1002;
constexpr std::uint16_t cmDemoLoad = 1008;

class DemoApp : public tv::TApplication {
 public:
  using TApplication::TApplication;

  void InitMenuBar() override {
    tv::Rect r = GetExtent();
    // One row at the top, as the lower edge is exclusive.
    r.b.y = r.a.y + 1;
    SetMenuBar(std::make_unique<tv::TMenuBar>(
        r,
        tv::NewMenu({tv::NewItem("~E~ingabe", "", tv::kbNoKey, cmDemoInput, 21),
                     tv::NewItem("~L~aden", "", tv::kbNoKey, cmDemoLoad, 22),
                     tv::NewItem("~I~nfo", "", tv::kbNoKey, cmDemoInfo, 8)})));
  }

  void InitStatusLine() override {
    tv::Rect r = GetExtent();
    // One row at the bottom: with 25 rows it is row 24.
    r.a.y = r.b.y - 1;
    SetStatusLine(std::make_unique<tv::TStatusLine>(
        r, std::vector<tv::TStatusDef>{tv::NewStatusDef(
               0, 0xFFFF,
               {tv::NewStatusKey("~Alt-X~ Exit", tv::kbAltX, tv::cmQuit),
                tv::NewStatusKey("~F10~ Menu", tv::kbF10, tv::cmMenu),
                tv::NewStatusKey(tv::Cp437("~Esc~ Fenster schließen"),
                                 tv::kbEsc, tv::cmClose)})}));
  }

  // The base class sees the event first and may clear it, in which case the type is no longer
  // evCommand and nothing more happens here. Each demo command runs its dialog to the end before
  // the event is cleared.
  void HandleEvent(tv::TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what != tv::evCommand) {
      return;
    }
    switch (event.message.command) {
      case cmDemoInput:
        RunInput();
        break;
      case cmDemoLoad: {
        tv::TFileDialog dialog("*.QKR", tv::Cp437("Datei öffnen"), "~N~ame",
                               tv::fdOpenButton, 4);
        // ExecView inserts the dialog without owning it and takes it out again before returning,
        // so a dialog on the stack is fine and its file name can still be read here.
        if (desktop()->ExecView(dialog) != tv::cmCancel) {
          // Built by append: "literal" + std::string trips GCC 12's
          // -Wrestrict at -O3.
          std::string text(1, '\x03');
          text += tv::Cp437(dialog.GetFileName());
          tv::MessageBox(text, tv::mfInformation | tv::mfOKButton);
        }
        break;
      }
      case cmDemoInfo:
        // Code 3 applies to a single line, so each line carries its own.
        tv::MessageBox(tv::Cp437("\x03tv demo\r\x03Grüße aus dem Textmodus"),
                       tv::mfInformation | tv::mfOKButton);
        break;
      // Returning here skips ClearEvent, which leaves an unknown command unhandled for the caller.
      default:
        return;
    }
    ClearEvent(event);
  }

 private:
  // Insert returns a plain pointer while the dialog keeps ownership. The labels take the pointer
  // of their input line, so each line has to be inserted before its label.
  void RunInput() {
    tv::TDialog dialog(tv::Rect(3, 4, 57, 14), "Eingabe");
    auto* name = dialog.Insert(
        std::make_unique<tv::TInputLine>(tv::Rect(12, 2, 50, 3), 40));
    dialog.Insert(
        std::make_unique<tv::TLabel>(tv::Rect(2, 2, 10, 3), "Name", name));
    auto* value = dialog.Insert(
        std::make_unique<tv::TInputLine>(tv::Rect(12, 4, 26, 5), 12));
    dialog.Insert(
        std::make_unique<tv::TLabel>(tv::Rect(2, 4, 10, 5), "Wert", value));
    dialog.Insert(std::make_unique<tv::TButton>(
        tv::Rect(12, 7, 22, 9), "~B~ild", tv::cmOK, tv::bfDefault));
    dialog.Insert(std::make_unique<tv::TButton>(
        tv::Rect(30, 7, 40, 9), "~E~nde", tv::cmCancel, tv::bfNormal));
    // The strings are dealt out in insertion order, the name first and then the value. GetData
    // returns them in the same order, so data[0] and data[1] below depend on the order of the
    // inserts above.
    dialog.SetData({"cos(x)*y", " -8.0000"});
    // With cmCancel the entries are dropped together with the dialog.
    if (desktop()->ExecView(dialog) == tv::cmOK) {
      const tv::DataRecord data = dialog.GetData();
      tv::MessageBox(
          "\x03"
          "Name: " +
              data[0] +
              "\r\x03"
              "Wert: " +
              data[1],
          tv::mfInformation | tv::mfOKButton);
    }
  }
};

}  // namespace

int main() {
  try {
    // The terminal is declared before the application that uses it, so it is destroyed after it.
    // Both are gone by the time the handler below prints, since unwinding comes first.
    tv::CursesTerminal terminal;
    DemoApp app(terminal);
    app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tv_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
