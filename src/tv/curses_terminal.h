#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "tv/terminal.h"

namespace tv {

/// Why CursesTerminal cannot take over the terminal.
enum class TerminalProblem : std::uint8_t {
  NotATerminal,      ///< standard input or output is not a terminal
  CannotInitialise,  ///< curses cannot drive it (TERM unset or unknown)
};

/// Thrown by CursesTerminal when the terminal cannot be taken over. what()
/// is for developers; the program words problem() in the user's language.
class TerminalUnavailable : public std::runtime_error {
 public:
  explicit TerminalUnavailable(TerminalProblem problem);
  TerminalProblem problem() const { return problem_; }

 private:
  TerminalProblem problem_;
};

/// The real terminal through ncursesw: UTF-8 output, 8 or 16 colours (or
/// monochrome), keyboard with Alt combinations, mouse with dragging, and
/// resize. Only one may exist at a time.
class CursesTerminal : public Terminal {
 public:
  /// Takes over the controlling terminal (stdin/stdout). Throws
  /// TerminalUnavailable when they are not a terminal curses can drive, and
  /// std::logic_error when another CursesTerminal exists.
  CursesTerminal();
  /// Restores the terminal.
  ~CursesTerminal() override;

  Point Size() const override;
  bool HasColors() const override { return colors_ > 0; }
  void Write(int x, int y, const Cell* cells, int count) override;
  void SetCursor(Point where, bool visible) override;
  void Flush() override;
  TEvent ReadEvent(int timeout_ms) override;
  void Suspend() override;
  void Resume() override;

 private:
  TEvent ReadKey(int timeout_ms);
  TEvent ReadMouse();
  // After ESC _: drops an APC string (a terminal's reply) and returns true,
  // or returns false when nothing follows (the key Alt-_).
  bool DropStringSequence();
  int AttrFor(std::uint8_t attr, short& pair) const;

  int colors_ = 0;  // 0 (monochrome), 8 or 16
  bool suspended_ = false;
  bool button_down_ = false;
  bool has_pending_up_ = false;
  TEvent pending_up_;
  Point last_click_{-1, -1};
  std::chrono::steady_clock::time_point last_click_time_;
};

}  // namespace tv
