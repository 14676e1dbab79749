#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/terminal.h"

namespace tv {

// TView::options
inline constexpr std::uint16_t ofSelectable = 0x0001;
inline constexpr std::uint16_t ofTopSelect = 0x0002;
inline constexpr std::uint16_t ofPreProcess = 0x0010;
inline constexpr std::uint16_t ofPostProcess = 0x0020;
inline constexpr std::uint16_t ofCenterX = 0x0100;
inline constexpr std::uint16_t ofCenterY = 0x0200;
inline constexpr std::uint16_t ofCentered = ofCenterX | ofCenterY;

// TView::state
inline constexpr std::uint16_t sfVisible = 0x0001;
inline constexpr std::uint16_t sfCursorVis = 0x0002;
inline constexpr std::uint16_t sfCursorIns = 0x0004;
inline constexpr std::uint16_t sfShadow = 0x0008;
inline constexpr std::uint16_t sfSelected = 0x0020;
inline constexpr std::uint16_t sfDisabled = 0x0100;
inline constexpr std::uint16_t sfModal = 0x0200;

// TView::grow_mode: which edges follow the owner's bottom-right corner when
// the owner is resized.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
inline constexpr std::uint8_t gfGrowAll = 0x0F;

/// Which pass of a group's key and command dispatch is running.
enum class Phase { kFocused, kPreProcess, kPostProcess };

/// A clipped window onto the application's cell buffer, in the local
/// coordinates of one view. Texts are CP437 bytes.
class Canvas {
 public:
  Canvas(Cell* cells, Point screen_size);

  /// The canvas of a child occupying `r` (local coordinates).
  Canvas Sub(const Rect& r) const;
  Point Size() const { return size_; }

  void Put(int x, int y, char32_t ch, std::uint8_t attr);
  void PutCp(int x, int y, unsigned char cp437, std::uint8_t attr);
  /// Writes at most `max_width` characters; returns the columns written.
  int Text(int x,
           int y,
           std::string_view cp437,
           std::uint8_t attr,
           int max_width = INT_MAX);
  /// Writes a tilde-marked text, hot letters in `hot`; returns the width.
  int HotText(int x,
              int y,
              std::string_view cp437,
              std::uint8_t normal,
              std::uint8_t hot);
  void Fill(const Rect& r, char32_t ch, std::uint8_t attr);
  /// Changes only the attribute of the cells in `r` (shadows).
  void SetAttr(const Rect& r, std::uint8_t attr);

 private:
  Cell* At(int x, int y);  // null when clipped

  Cell* cells_;
  Point screen_size_;
  Point origin_;  // screen position of local (0, 0)
  Rect clip_;     // screen coordinates
  Point size_;
};

class TGroup;

/// The base of everything on the screen: a rectangle in its owner's
/// coordinates that draws itself and handles events.
class TView {
 public:
  explicit TView(const Rect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  virtual void Draw(Canvas& canvas);
  virtual void HandleEvent(TEvent& event);
  /// Sets or clears state flags; groups and controls react to sfSelected.
  virtual void SetState(std::uint16_t flags, bool enable);
  /// Whether the view agrees to end a modal loop with `command`.
  virtual bool Valid(std::uint16_t command);
  virtual void ChangeBounds(const Rect& bounds);
  /// Runs the view modally; only groups have a loop of their own.
  virtual std::uint16_t Execute();

  // Data exchange: a view with data takes one text of the record.
  virtual bool HasData() const { return false; }
  virtual void SetDataText(const std::string& /*text*/) {}
  virtual std::string GetDataText() const { return {}; }

  // Services that travel up to the application.
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  /// Marks the screen for redrawing before the next wait for input.
  virtual void DrawView();
  /// Ends the innermost modal loop that contains this view.
  void EndModal(std::uint16_t command);
  static void ClearEvent(TEvent& event) { event.what = evNothing; }

  /// Makes the view the current one of its owner (and the owner's owner).
  void Select();
  /// True when the view is on the focus chain from the application down.
  bool Focused() const;
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  std::uint16_t state() const { return state_; }

  Rect GetBounds() const { return bounds_; }
  Rect GetExtent() const { return Rect({0, 0}, bounds_.Size()); }
  Point Size() const { return bounds_.Size(); }
  TGroup* owner() const { return owner_; }
  Point MakeGlobal(Point local) const;
  Point MakeLocal(Point global) const;
  bool MouseInView(Point global) const;
  void MoveTo(int x, int y);

  void SetCursor(int x, int y) { cursor_ = {x, y}; }
  Point cursor() const { return cursor_; }
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }

  std::uint16_t options = 0;
  std::uint8_t grow_mode = 0;
  std::uint16_t help_ctx = 0;

 protected:
  std::uint16_t end_state_ = 0;

 private:
  friend class TGroup;

  Rect bounds_;
  TGroup* owner_ = nullptr;
  bool owned_ = false;  // deleted by the owner
  std::uint16_t state_ = sfVisible;
  Point cursor_;
};

using DataRecord = std::vector<std::string>;

/// A view made of views. Insertion order is the Tab order and the order of
/// the data record; later views are drawn on top.
class TGroup : public TView {
 public:
  explicit TGroup(const Rect& bounds);
  ~TGroup() override;

  /// Inserts `view`, taking ownership; returns it for linking and setup. A
  /// selectable view becomes the current one.
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.release();
    InsertView(raw, true);
    return raw;
  }
  /// Inserts a view the caller keeps owning (dialogs run by ExecView).
  void InsertUnowned(TView* view) { InsertView(view, false); }
  /// Takes `view` out; returns it when the group owned it.
  std::unique_ptr<TView> Remove(TView* view);
  /// Inserts `view` (unless it is already a child), runs it modally and
  /// takes it out again; returns the command that ended it.
  std::uint16_t ExecView(TView& view);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  bool Valid(std::uint16_t command) override;
  void ChangeBounds(const Rect& bounds) override;
  std::uint16_t Execute() override;

  void SetCurrent(TView* view);
  TView* current() const { return current_; }
  /// Moves the focus to the next (or previous) selectable view, wrapping.
  void FocusNext(bool forwards);
  /// Moves `view` to the top of the drawing order.
  void ToFront(TView* view);
  const std::vector<TView*>& children() const { return children_; }
  Phase phase() const { return phase_; }

  /// Fills the views with data in insertion order, one text each.
  void SetData(const DataRecord& record);
  DataRecord GetData() const;

 private:
  void InsertView(TView* view, bool owned);
  bool IsChild(const TView* view) const;
  void RouteMouse(TEvent& event);
  void RouteFocused(TEvent& event);

  std::vector<TView*> children_;
  TView* current_ = nullptr;
  Phase phase_ = Phase::kFocused;
};

}  // namespace tv
