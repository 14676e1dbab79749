#include "app/calculator_window.h"

#include <memory>
#include <string>
#include <string_view>

#include "messages/text.h"
#include "tv/controls.h"
#include "tv/palette.h"

namespace app {
namespace {

// The keys the display takes from the keyboard (besides Backspace and
// Enter). Esc is not among them: it closes the window.
constexpr std::string_view kTypedKeys = "0123456789.+-*/=%Cc_";

// Button captions, row by row; 27 is the left arrow, 241 the ± sign.
constexpr char kButtonKeys[20] = {'C', 27,  '%', char(241), '7', '8', '9',
                                  '/', '4', '5', '6',       '*', '1', '2',
                                  '3', '-', '0', '.',       '=', '+'};

}  // namespace

// ---------------------------------------------------------------- display

CalculatorDisplay::CalculatorDisplay(const tv::Rect& bounds,
                                     messages::Language language)
    : TView(bounds), calculator_(language) {
  options |= tv::ofSelectable;
}

void CalculatorDisplay::Draw(tv::Canvas& canvas) {
  const std::uint8_t color = tv::CurrentPalette().input_normal;
  canvas.Fill(GetExtent(), U' ', color);
  // Right-aligned with one blank at the end; a result too long for the
  // display keeps its leading digits (the integer part always fits).
  const std::string text = calculator_.Display();
  const int room = Size().x - 1;
  const int length = static_cast<int>(text.size());
  canvas.Text(length < room ? room - length : 0, 0, text, color, room);
}

void CalculatorDisplay::Key(char key) {
  calculator_.Key(key);
  DrawView();
}

void CalculatorDisplay::HandleEvent(tv::TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == tv::evKeyDown) {
    const std::uint16_t code = event.key.key_code;
    if (code == tv::kbBack) {
      Key('\b');
    } else if (code == tv::kbEnter) {
      Key('\r');
    } else if ((code >> 8) == 0 && code != 0 &&
               kTypedKeys.find(static_cast<char>(code)) !=
                   std::string_view::npos) {
      Key(static_cast<char>(code));
    } else {
      return;
    }
    ClearEvent(event);
  } else if (event.what == tv::evBroadcast &&
             event.message.command == cmCalcButton &&
             event.message.info != nullptr) {
    const auto* button = static_cast<const tv::TButton*>(event.message.info);
    Key(button->title().front());
    ClearEvent(event);
  }
}

// ---------------------------------------------------------------- window

CalculatorWindow::CalculatorWindow(messages::Language language)
    : TDialog(
          tv::Rect(5, 3, 29, 18),
          messages::Cp437Text(messages::MessageId::CalculatorTitle, language)) {
  for (int i = 0; i < 20; ++i) {
    const int x = (i % 4) * 5 + 2;
    const int y = (i / 4) * 2 + 4;
    auto button = std::make_unique<tv::TButton>(tv::Rect(x, y, x + 5, y + 2),
                                                std::string(1, kButtonKeys[i]),
                                                cmCalcButton, tv::bfBroadcast);
    button->options &= ~tv::ofSelectable;
    Insert(std::move(button));
  }
  display_ = Insert(
      std::make_unique<CalculatorDisplay>(tv::Rect(3, 2, 21, 3), language));
}

}  // namespace app
