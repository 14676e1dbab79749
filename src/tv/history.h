#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class TInputLine;

/// The lists of earlier entries of input lines, by number: every dialog
/// that uses the same number shares its list. The application owns them.
class HistoryLists {
 public:
  /// Adds `text` to list `id` (most recent first, no duplicates, at most 20
  /// entries); nothing for an empty text.
  void Add(std::uint8_t id, const std::string& text);
  std::vector<std::string> Items(std::uint8_t id) const;

 private:
  std::map<std::uint8_t, std::vector<std::string>> lists_;
};

/// Adds `text` to list `id` of the running application's lists (nothing
/// without a running application).
void HistoryAdd(std::uint8_t id, const std::string& text);
/// List `id` of the running application, or none.
std::vector<std::string> HistoryItems(std::uint8_t id);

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
