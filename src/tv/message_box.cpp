/*
 * Builds a modal dialog from a text and a bit mask, runs it on the desktop and hands back the
 * command that ended it. MessageBox only works out a centred rectangle and passes it to
 * MessageBoxRect, which adds the text, lays out the buttons and calls ExecView. CenteredLines
 * prepares a text in the control codes that the static text understands.
 */
#include "tv/message_box.h"

#include <cassert>
#include <memory>
#include <vector>

#include "tv/application.h"
#include "tv/controls.h"
#include "tv/window.h"

namespace tv {
namespace {

constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

struct ButtonSpec {
  std::uint16_t flag;
  const char* title;
  std::uint16_t command;
};
// Table order is the order on screen from left to right, and the first entry whose flag is set
// becomes the default button.
constexpr ButtonSpec kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
constexpr const char* kTitles[] = {"Warning", "Error", "Information",
                                   "Confirm"};

}  // namespace

std::uint16_t MessageBoxRect(const Rect& bounds,
                             std::string_view text,
                             std::uint16_t options) {
  TDesktop* desktop = Desktop();
  assert(desktop != nullptr);
  if (desktop == nullptr) {
    return cmCancel;
  }
  // Masking with 3 keeps the index within the four titles whatever button bits are set.
  TDialog dialog(bounds, kTitles[options & 0x3]);
  const Point s = dialog.Size();
  dialog.Insert(
      std::make_unique<TStaticText>(Rect(3, 2, s.x - 2, s.y - 3), text));
  std::vector<TButton*> buttons;
  // Starting at minus one gap cancels the gap counted after the last button. Two buttons give -2 +
  // 12 + 12 = 22, so in a box 40 wide the row starts at column 9.
  int total = -kButtonGap;
  for (const ButtonSpec& button : kButtons) {
    if (options & button.flag) {
      total += kButtonWidth + kButtonGap;
    }
  }
  int x = (s.x - total) / 2;
  for (const ButtonSpec& button : kButtons) {
    if (options & button.flag) {
      buttons.push_back(dialog.Insert(std::make_unique<TButton>(
          Rect(x, s.y - 3, x + kButtonWidth, s.y - 1), button.title,
          button.command, buttons.empty() ? bfDefault : bfNormal)));
      x += kButtonWidth + kButtonGap;
    }
  }
  // Inserting a selectable view makes it current, so the focus has to be brought back to the first
  // button.
  if (!buttons.empty()) {
    buttons.front()->Select();
  }
  return desktop->ExecView(dialog);
}

std::string CenteredLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      text += '\x0D';
    }
    text += '\x03';
    text += lines[i];
  }
  return text;
}

std::uint16_t MessageBox(std::string_view text, std::uint16_t options) {
  TDesktop* desktop = Desktop();
  assert(desktop != nullptr);
  const Point d = desktop != nullptr ? desktop->Size() : Point{80, 23};
  const int x = (d.x - kMessageBoxWidth) / 2;
  const int y = (d.y - kMessageBoxHeight) / 2;
  return MessageBoxRect(Rect(x, y, x + kMessageBoxWidth, y + kMessageBoxHeight),
                        text, options);
}

}  // namespace tv
