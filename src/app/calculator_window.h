#pragma once

#include <cstdint>

#include "app/calculator.h"
#include "tv/window.h"

namespace app {

/// The broadcast a calculator button sends to its window; the info pointer
/// is the button, whose caption's first character is the key.
inline constexpr std::uint16_t cmCalcButton = 200;

/// The calculator's one-line display. It holds the engine, takes the typed
/// keys (digits, point, operators, C, %, underscore for ±, Backspace, Enter)
/// and the keys the buttons broadcast, and shows the number right-aligned.
class CalculatorDisplay : public tv::TView {
 public:
  CalculatorDisplay(const tv::Rect& bounds, messages::Language language);

  void Draw(tv::Canvas& canvas) override;
  void HandleEvent(tv::TEvent& event) override;

  const Calculator& calculator() const { return calculator_; }

 private:
  void Key(char key);

  Calculator calculator_;
};

/// The desk calculator window: "Calculator" at (5,3)-(29,18) of the desktop,
/// its display and twenty buttons that never take the focus, in rows of
/// four: C ← % ±, 7 8 9 /, 4 5 6 *, 1 2 3 -, 0 . = +.
class CalculatorWindow : public tv::TDialog {
 public:
  /// Titled in `language`.
  explicit CalculatorWindow(messages::Language language);

  CalculatorDisplay* display() const { return display_; }

 private:
  CalculatorDisplay* display_;
};

}  // namespace app
