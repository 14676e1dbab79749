#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

#include "tv/view.h"

namespace app {

/// The time of day as "HH:MM:SS", each part with two digits.
std::string ClockText(const std::tm& time);

/// The current local time.
std::tm LocalTimeNow();

/// A one-row view with the time of day, left-aligned, in the menu bar's
/// normal colour. Update redraws it only when the second has changed.
class ClockView : public tv::TView {
 public:
  using TimeSource = std::function<std::tm()>;

  explicit ClockView(const tv::Rect& bounds,
                     TimeSource time_source = LocalTimeNow);

  void Draw(tv::Canvas& canvas) override;
  /// Reads the time; redraws when the text differs from the one shown.
  void Update();
  const std::string& text() const { return text_; }

 private:
  TimeSource time_source_;
  std::string text_;
};

/// A one-row view with the free bytes of the program's heap budget
/// (FreeHeapBytes), right-aligned, in the menu bar's normal colour. Update
/// redraws it only when the amount has changed.
class HeapView : public tv::TView {
 public:
  using AmountSource = std::function<std::size_t()>;

  explicit HeapView(const tv::Rect& bounds, AmountSource amount_source = {});

  void Draw(tv::Canvas& canvas) override;
  /// Reads the amount; redraws when it differs from the one shown.
  void Update();
  std::size_t amount() const { return amount_; }

 private:
  AmountSource amount_source_;
  std::size_t amount_ = 0;
};

}  // namespace app
