#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tv/terminal.h"

namespace tv {

/// Thrown by FakeTerminal when a modal loop keeps waiting after the script
/// has run out, so that a test fails instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("scripted input exhausted") {}
};

/// A headless terminal: cells in memory and a script of input events and
/// actions, played one per ReadEvent call.
class FakeTerminal : public Terminal {
 public:
  explicit FakeTerminal(int width = 80, int height = 25, bool colors = true);

  Point Size() const override { return size_; }
  bool HasColors() const override { return colors_; }
  void Write(int x, int y, const Cell* cells, int count) override;
  void SetCursor(Point where, bool visible) override;
  void Flush() override { ++flushes_; }
  TEvent ReadEvent(int timeout_ms) override;
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }

  // Script.
  void Push(const TEvent& event);
  void PushKey(std::uint16_t key_code);
  /// Types UTF-8 text character by character.
  void PushText(std::string_view utf8);
  void PushAlt(char letter);
  /// A left click: button down and up at screen position (x, y).
  void PushClick(int x, int y, bool double_click = false);
  /// Runs `action` when the script reaches it (the screen is up to date).
  void PushAction(std::function<void()> action);
  /// Changes the size and delivers a resize event.
  void PushResize(int width, int height);
  bool ScriptDone() const { return script_.empty(); }
  /// How many empty reads are allowed after the script ran out before
  /// ScriptExhausted is thrown.
  void SetIdleLimit(int reads) { idle_limit_ = reads; }

  // Inspection.
  /// The screen as UTF-8 text, rows separated by '\n', trailing blanks kept.
  std::string ToString() const;
  /// One row as UTF-8 text.
  std::string Row(int y) const;
  /// `width` cells of row `y` from column `x`, as UTF-8 text.
  std::string Text(int x, int y, int width) const;
  const Cell& At(int x, int y) const;
  Point cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool suspended() const { return suspended_; }
  int empty_reads() const { return empty_reads_total_; }
  int flushes() const { return flushes_; }

 private:
  struct Step {
    TEvent event;
    std::function<void()> action;
    Point resize{-1, -1};
  };

  Point size_;
  bool colors_;
  std::vector<Cell> cells_;
  std::deque<Step> script_;
  Point cursor_;
  bool cursor_visible_ = false;
  bool suspended_ = false;
  int idle_limit_ = 1000;
  int empty_reads_ = 0;
  int empty_reads_total_ = 0;
  int flushes_ = 0;
};

}  // namespace tv
