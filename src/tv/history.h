#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class TInputLine;

/// Adds `text` to history list `id` (most recent first, no duplicates, at
/// most 20 entries). The lists live as long as the program and are shared
/// by every dialog that uses the same number.
void HistoryAdd(std::uint8_t id, const std::string& text);
std::vector<std::string> HistoryItems(std::uint8_t id);
/// Forgets every history list (tests).
void HistoryClear();

/// The small "↓" button right of an input line: a click on it, or the Down
/// key in the line, opens the list of earlier entries; the one chosen
/// replaces the line's text.
class THistory : public TView {
 public:
  THistory(const Rect& bounds, TInputLine* link, std::uint8_t id);
  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  /// Shows the list modally; returns true when an entry was taken.
  bool Open();

 private:
  TInputLine* link_;
  std::uint8_t id_;
};

}  // namespace tv
