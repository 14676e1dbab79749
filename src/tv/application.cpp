#include "tv/application.h"

#include <algorithm>
#include <cassert>

#include "tv/palette.h"

namespace tv {
namespace {

// Global: the framework's one running application, how views reach it.
TApplication* g_application = nullptr;

// How long one wait for input lasts before Idle runs.
constexpr int kIdleIntervalMs = 100;

}  // namespace

const Palette& CurrentPalette() {
  return IsMonochrome() ? kMonochromePalette : kColorPalette;
}

bool IsMonochrome() {
  return g_application != nullptr && g_application->monochrome();
}

TDesktop* Desktop() {
  return g_application != nullptr ? g_application->desktop() : nullptr;
}

// ---------------------------------------------------------------- TDesktop

TDesktop::TDesktop(const Rect& bounds) : TGroup(bounds) {
  options |= ofSelectable;
  // The right and bottom edges follow the application while the top stays on row 1: growing from
  // 80 x 25 to 100 x 30 turns (0, 1, 80, 24) into (0, 1, 100, 29).
  grow_mode = gfGrowHiX | gfGrowHiY;
}

void TDesktop::Draw(Canvas& canvas) {
  canvas.Fill(GetExtent(), U'\u2591', CurrentPalette().background);
  TGroup::Draw(canvas);
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(Terminal& terminal)
    : TGroup(Rect({0, 0}, terminal.Size())),
      terminal_(terminal),
      monochrome_(!terminal.HasColors()) {
  assert(g_application == nullptr);
  g_application = this;
  const Point size = terminal.Size();
  desktop_ = Insert(std::make_unique<TDesktop>(Rect(0, 1, size.x, size.y - 1)));
}

TApplication::~TApplication() {
  if (g_application == this) {
    g_application = nullptr;
  }
}

TApplication* TApplication::Current() {
  return g_application;
}

void TApplication::EnsureInitialized() {
  if (!initialized_) {
    // Set before the two calls, because an override that reaches Redraw or GetEvent comes back
    // here and would otherwise start the setup again.
    initialized_ = true;
    InitStatusLine();
    InitMenuBar();
  }
}

void TApplication::SetMenuBar(std::unique_ptr<TMenuBar> menu_bar) {
  if (menu_bar_ != nullptr) {
    Remove(menu_bar_);
  }
  menu_bar_ = Insert(std::move(menu_bar));
  // Bars lie under everything inserted later (gadgets, windows).
  ToFront(desktop_);
  // The loop walks a copy, since ToFront reorders the list it would be reading.
  for (TView* v : std::vector<TView*>(children())) {
    if (v != desktop_ && v != menu_bar_ && v != status_line_) {
      ToFront(v);
    }
  }
}

void TApplication::SetStatusLine(std::unique_ptr<TStatusLine> status_line) {
  if (status_line_ != nullptr) {
    Remove(status_line_);
  }
  status_line_ = Insert(std::move(status_line));
  ToFront(desktop_);
  for (TView* v : std::vector<TView*>(children())) {
    if (v != desktop_ && v != menu_bar_ && v != status_line_) {
      ToFront(v);
    }
  }
}

std::uint16_t TApplication::GetHelpCtx() const {
  std::uint16_t ctx = 0;
  for (const TGroup* g = this; g != nullptr && g->current() != nullptr;) {
    // Follows the focus inwards, and a deeper non-zero context replaces an outer one: a window
    // with 5 around a field with 0 gives 5.
    const TView* v = g->current();
    if (v->help_ctx != 0) {
      ctx = v->help_ctx;
    }
    g = dynamic_cast<const TGroup*>(v);
  }
  return ctx;
}

std::uint16_t TApplication::Run() {
  EnsureInitialized();
  SetState(sfModal, true);
  const std::uint16_t result = Execute();
  SetState(sfModal, false);
  return result;
}

void TApplication::HandleEvent(TEvent& event) {
  // The views come first, so one that clears a cmQuit command keeps the loop running.
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TApplication::PutEvent(const TEvent& event) {
  pending_.push_back(event);
}

void TApplication::GetEvent(TEvent& event) {
  EnsureInitialized();
  // Views given to DestroyLater die here. A handler that has handed over its own view must
  // therefore not ask for another event before it returns.
  graveyard_.clear();
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return;
  }
  Redraw();
  event = terminal_.ReadEvent(kIdleIntervalMs);
  // A resize is used up here and goes on as no event; the new picture appears at the next call's
  // Redraw.
  if (event.what == evResize) {
    Resize(terminal_.Size());
    ClearEvent(event);
  }
  if (event.what == evNothing) {
    Idle();
    return;
  }
  // Any input may change a view that does not call DrawView itself. An unneeded redraw costs
  // little, as equal cells are not sent.
  dirty_ = true;
  // The status line sees every key and click first, whatever view is modal.
  if (status_line_ != nullptr &&
      (event.what == evKeyDown ||
       (event.what == evMouseDown &&
        status_line_->MouseInView(event.mouse.where)))) {
    status_line_->HandleEvent(event);
  }
}

void TApplication::Resize(Point size) {
  ChangeBounds(Rect({0, 0}, size));
  // The old cells no longer line up: index 80 starts row 1 at width 80 but is column 80 of row 0
  // at width 100.
  shown_.clear();
  dirty_ = true;
}

void TApplication::Redraw() {
  EnsureInitialized();
  const Point size = terminal_.Size();
  if (!(Size() == size)) {
    Resize(size);
  }
  if (!dirty_) {
    return;
  }
  // Cleared before drawing, so that a DrawView call made while drawing asks for another pass
  // instead of being lost.
  dirty_ = false;
  const std::size_t cells = static_cast<std::size_t>(size.x * size.y);
  buffer_.assign(cells, Cell{});
  Canvas canvas(buffer_.data(), size);
  Draw(canvas);
  const bool full = shown_.size() != cells;
  for (int y = 0; y < size.y; ++y) {
    const Cell* row = &buffer_[static_cast<std::size_t>(y * size.x)];
    const Cell* old =
        full ? nullptr : &shown_[static_cast<std::size_t>(y * size.x)];
    int x = 0;
    while (x < size.x) {
      if (old != nullptr && row[x] == old[x]) {
        ++x;
        continue;
      }
      // Neighbouring changed cells go out in one Write: if columns 3, 4, 5 and 8 differ, the row
      // takes two, of three cells and of one.
      int end = x + 1;
      while (end < size.x && (old == nullptr || !(row[end] == old[end]))) {
        ++end;
      }
      terminal_.Write(x, y, row + x, end - x);
      x = end;
    }
  }
  shown_ = buffer_;
  // The cursor belongs to the innermost focused view.
  const TView* leaf = this;
  while (const auto* g = dynamic_cast<const TGroup*>(leaf)) {
    if (g->current() == nullptr) {
      break;
    }
    leaf = g->current();
  }
  const Point where = leaf->MakeGlobal(leaf->cursor());
  const bool visible =
      leaf->GetState(sfCursorVis) && GetExtent().Contains(where);
  terminal_.SetCursor(where, visible);
  terminal_.Flush();
}

void TApplication::Suspend() {
  terminal_.Suspend();
}

void TApplication::Resume() {
  terminal_.Resume();
  // Something else may have drawn on the screen meanwhile, so no cell can be skipped as unchanged.
  shown_.clear();
  dirty_ = true;
  Redraw();
}

void TApplication::DestroyLater(std::unique_ptr<TView> view) {
  graveyard_.push_back(std::move(view));
}

}  // namespace tv
