#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "tv/history.h"
#include "tv/menu.h"
#include "tv/terminal.h"
#include "tv/view.h"

namespace tv {

/// The area between the menu bar and the status line: the background
/// pattern and the windows.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const Rect& bounds);
  void Draw(Canvas& canvas) override;
};

/// The application: owns the terminal picture, the desktop, the menu bar
/// and the status line, and runs the event loop.
///
/// Override InitMenuBar and InitStatusLine to fill the two bars with
/// SetMenuBar and SetStatusLine; they run once, before the first event is
/// read or the screen is first drawn (C++ cannot call overrides from the base
/// constructor). Override HandleEvent (call the base first) for commands and
/// Idle for work done while waiting for input.
class TApplication : public TGroup {
 public:
  /// `terminal` must outlive the application. Only one application exists
  /// at a time.
  explicit TApplication(Terminal& terminal);
  ~TApplication() override;

  /// The running application, or null.
  static TApplication* Current();

  /// Runs the event loop until cmQuit; returns cmQuit.
  std::uint16_t Run();

  virtual void InitMenuBar() {}
  virtual void InitStatusLine() {}
  /// Called whenever the event loop (also of a modal dialog) waits without
  /// input, at least about ten times a second.
  virtual void Idle() {}
  void HandleEvent(TEvent& event) override;

  void SetMenuBar(std::unique_ptr<TMenuBar> menu_bar);
  void SetStatusLine(std::unique_ptr<TStatusLine> status_line);
  TDesktop* desktop() const { return desktop_; }
  TMenuBar* menu_bar() const { return menu_bar_; }
  TStatusLine* status_line() const { return status_line_; }
  Terminal& terminal() const { return terminal_; }
  /// The lists of earlier entries of the input lines (THistory).
  HistoryLists& histories() { return histories_; }
  const HistoryLists& histories() const { return histories_; }
  /// True on a terminal without colours: the views use the monochrome
  /// palette.
  bool monochrome() const { return monochrome_; }
  /// Help context of the innermost focused view that has one.
  std::uint16_t GetHelpCtx() const;

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void DrawView() override { dirty_ = true; }

  /// Draws what changed and sends it to the terminal now.
  void Redraw();
  /// Leaves the screen to the system (graphics screen); Resume takes it back
  /// and redraws everything.
  void Suspend();
  void Resume();
  /// Deletes `view` after the current event has been handled (a window that
  /// closes itself from its own handler).
  void DestroyLater(std::unique_ptr<TView> view);

 private:
  void EnsureInitialized();
  void Resize(Point size);

  Terminal& terminal_;
  const bool monochrome_;
  HistoryLists histories_;
  TDesktop* desktop_ = nullptr;
  TMenuBar* menu_bar_ = nullptr;
  TStatusLine* status_line_ = nullptr;
  bool initialized_ = false;
  bool dirty_ = true;
  std::vector<Cell> buffer_;
  std::vector<Cell> shown_;  // what the terminal shows; empty after resume
  std::deque<TEvent> pending_;
  std::vector<std::unique_ptr<TView>> graveyard_;
};

/// The desktop of the running application (for building dialogs).
TDesktop* Desktop();

}  // namespace tv
