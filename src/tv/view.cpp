/*
 * Implements clipped drawing and the tree of views with its event routing. Drawing runs downwards:
 * a group gives each visible child a Canvas cut to its bounds, from the back to the front, so the
 * last child in children_ is the topmost. Requests run upwards through owner_: GetEvent, PutEvent
 * and DrawView climb until an override handles them or the owners end. A modal view loops in
 * Execute, where events go down by position, focus or broadcast, until EndModal sets an end state
 * that Valid accepts.
 */
#include "tv/view.h"

#include <algorithm>
#include <cassert>

#include "charset/cp437.h"
#include "tv/palette.h"

namespace tv {

// ---------------------------------------------------------------- Canvas

Canvas::Canvas(Cell* cells, Point screen_size)
    : cells_(cells),
      screen_size_(screen_size),
      clip_({0, 0}, screen_size),
      size_(screen_size) {}

// The new canvas keeps the full size of r but clips to what the parent could show. In a parent 80
// wide, a child from column 70 to 90 has size 20 and draws only its first 10 columns.
Canvas Canvas::Sub(const Rect& r) const {
  Canvas c = *this;
  c.origin_ = origin_ + r.a;
  c.size_ = r.Size();
  c.clip_ = Rect(c.origin_, c.origin_ + c.size_);
  c.clip_.Intersect(clip_);
  return c;
}

// Turns local coordinates into a cell of the whole screen buffer, or nullptr outside the clip,
// which lets callers draw past the edges without checks. On a screen 80 wide, position (5, 2) is
// cell 2 * 80 + 5 = 165.
Cell* Canvas::At(int x, int y) {
  const Point p = origin_ + Point{x, y};
  if (!clip_.Contains(p)) {
    return nullptr;
  }
  return &cells_[p.y * screen_size_.x + p.x];
}

void Canvas::Put(int x, int y, char32_t ch, std::uint8_t attr) {
  if (Cell* c = At(x, y)) {
    *c = {ch, attr};
  }
}

void Canvas::PutCp(int x, int y, unsigned char cp437, std::uint8_t attr) {
  Put(x, y, charset::Cp437ToUnicode(cp437), attr);
}

// Returns the characters consumed, clipped ones included, so a caller can go on at x plus the
// result. Tildes are drawn like other characters here.
int Canvas::Text(int x,
                 int y,
                 std::string_view cp437,
                 std::uint8_t attr,
                 int max_width) {
  int n = 0;
  for (char c : cp437) {
    if (n >= max_width) {
      break;
    }
    PutCp(x + n, y, static_cast<unsigned char>(c), attr);
    ++n;
  }
  return n;
}

// A tilde switches the colour and takes no column, so "~O~K" draws two cells and returns 2.
int Canvas::HotText(int x,
                    int y,
                    std::string_view cp437,
                    std::uint8_t normal,
                    std::uint8_t hot) {
  int n = 0;
  bool in_hot = false;
  for (char c : cp437) {
    if (c == '~') {
      in_hot = !in_hot;
      continue;
    }
    PutCp(x + n, y, static_cast<unsigned char>(c), in_hot ? hot : normal);
    ++n;
  }
  return n;
}

void Canvas::Fill(const Rect& r, char32_t ch, std::uint8_t attr) {
  for (int y = r.a.y; y < r.b.y; ++y) {
    for (int x = r.a.x; x < r.b.x; ++x) {
      Put(x, y, ch, attr);
    }
  }
}

// Changes only the colour and keeps the characters, which is what a shadow needs.
void Canvas::SetAttr(const Rect& r, std::uint8_t attr) {
  for (int y = r.a.y; y < r.b.y; ++y) {
    for (int x = r.a.x; x < r.b.x; ++x) {
      if (Cell* c = At(x, y)) {
        c->attr = attr;
      }
    }
  }
}

// ---------------------------------------------------------------- TView

TView::TView(const Rect& bounds) : bounds_(bounds) {}

TView::~TView() = default;

void TView::Draw(Canvas& canvas) {
  canvas.Fill(GetExtent(), U' ', CurrentPalette().dialog_interior);
}

void TView::HandleEvent(TEvent& /*event*/) {}

void TView::SetState(std::uint16_t flags, bool enable) {
  if (enable) {
    state_ |= flags;
  } else {
    state_ &= static_cast<std::uint16_t>(~flags);
  }
  DrawView();
}

bool TView::Valid(std::uint16_t /*command*/) {
  return true;
}

void TView::ChangeBounds(const Rect& bounds) {
  bounds_ = bounds;
  DrawView();
}

std::uint16_t TView::Execute() {
  return cmCancel;
}

void TView::GetEvent(TEvent& event) {
  if (owner_ != nullptr) {
    owner_->GetEvent(event);
  } else {
    event.what = evNothing;
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner_ != nullptr) {
    owner_->PutEvent(event);
  }
}

void TView::DrawView() {
  if (owner_ != nullptr) {
    owner_->DrawView();
  }
}

// Ends the nearest modal view, starting with this one and going up through the owners. Only the
// end state is set; the loop in TGroup::Execute returns once the current event has been handled.
// Without a modal view the command is dropped.
void TView::EndModal(std::uint16_t command) {
  for (TView* v = this; v != nullptr; v = v->owner_) {
    if (v->GetState(sfModal)) {
      v->end_state_ = command;
      return;
    }
  }
}

void TView::Select() {
  if (owner_ != nullptr) {
    owner_->SetCurrent(this);
    if (options & ofTopSelect) {
      owner_->ToFront(this);
    }
  }
}

// Being current in the direct owner is not enough: each group up to the root must be current in
// its own owner too.
bool TView::Focused() const {
  if (owner_ == nullptr) {
    return true;
  }
  return owner_->current() == this && owner_->Focused();
}

// Adds the origins of the view and of its owners. Local (2, 2) in a view at (3, 4) whose owner
// sits at (0, 1) becomes (5, 7).
Point TView::MakeGlobal(Point local) const {
  Point p = local + bounds_.a;
  for (const TView* v = owner_; v != nullptr; v = v->owner_) {
    p = p + v->bounds_.a;
  }
  return p;
}

Point TView::MakeLocal(Point global) const {
  return global - MakeGlobal({0, 0});
}

bool TView::MouseInView(Point global) const {
  return GetExtent().Contains(MakeLocal(global));
}

void TView::MoveTo(int x, int y) {
  Rect r = bounds_;
  r.Move(x - r.a.x, y - r.a.y);
  ChangeBounds(r);
}

// ---------------------------------------------------------------- TGroup

TGroup::TGroup(const Rect& bounds) : TView(bounds) {}

TGroup::~TGroup() {
  // Owned children go first in reverse order; unowned ones are detached.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TView* v = *it;
    // Detached before deletion, so that nothing the child calls while it is destroyed climbs into
    // this half-destroyed group.
    v->owner_ = nullptr;
    if (v->owned_) {
      delete v;
    }
  }
}

// The view must not have an owner yet. Centring shifts the rectangle without resizing it: a view
// 54 wide at column 3 in a group 80 wide moves by (80 - 54) / 2 - 3 = 10 to column 13. The new
// view lies on top and, if selectable and enabled, becomes current.
void TGroup::InsertView(TView* view, bool owned) {
  assert(view != nullptr && view->owner_ == nullptr);
  view->owner_ = this;
  view->owned_ = owned;
  if (view->options & ofCenterX) {
    Rect r = view->bounds_;
    r.Move((Size().x - r.Size().x) / 2 - r.a.x, 0);
    view->bounds_ = r;
  }
  if (view->options & ofCenterY) {
    Rect r = view->bounds_;
    r.Move(0, (Size().y - r.Size().y) / 2 - r.a.y);
    view->bounds_ = r;
  }
  children_.push_back(view);
  if ((view->options & ofSelectable) && !view->GetState(sfDisabled)) {
    SetCurrent(view);
  }
  DrawView();
}

// Compares pointers without following them, so it may be asked about a view that has already been
// deleted.
bool TGroup::IsChild(const TView* view) const {
  return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// Gives an owned view back to the caller, who then decides its lifetime. An unowned view is
// detached as well but yields nullptr, just like a view that is not a child.
std::unique_ptr<TView> TGroup::Remove(TView* view) {
  const auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) {
    return nullptr;
  }
  // Done while the view still belongs to the group, so it loses sfSelected the usual way before it
  // leaves.
  if (current_ == view) {
    SetCurrent(nullptr);
  }
  children_.erase(it);
  DrawView();
  view->owner_ = nullptr;
  const bool owned = view->owned_;
  view->owned_ = false;
  // The focus passes to the topmost child that can take it.
  if (current_ == nullptr) {
    for (auto r = children_.rbegin(); r != children_.rend(); ++r) {
      if (((*r)->options & ofSelectable) && !(*r)->GetState(sfDisabled)) {
        SetCurrent(*r);
        break;
      }
    }
  }
  return owned ? std::unique_ptr<TView>(view) : nullptr;
}

// Runs a view modally and puts the group back as it was. A view that is already a child stays in
// place; another is inserted without ownership and removed afterwards, so the caller's object must
// outlive the call. Calls may nest, since each remembers its own previous current view.
std::uint16_t TGroup::ExecView(TView& view) {
  const bool inserted = !IsChild(&view);
  TView* const previous = current_;
  if (inserted) {
    InsertUnowned(&view);
  }
  view.Select();
  // Read after Select, so that only the modal flag is left to restore. A view that was already
  // modal stays so.
  const std::uint16_t old_state = view.state_;
  view.SetState(sfModal, true);
  // Take the view out again even when a script or handler throws.
  struct Restore {
    TGroup* group;
    TView* view;
    TView* previous;
    bool inserted;
    std::uint16_t old_state;
    ~Restore() {
      view->SetState(sfModal, (old_state & sfModal) != 0);
      if (inserted) {
        group->Remove(view);
      }
      // The previous view may have been removed during the modal run, so its membership is checked
      // before it gets the focus back.
      if (previous != nullptr && group->IsChild(previous)) {
        group->SetCurrent(previous);
      }
    }
  } restore{this, &view, previous, inserted, old_state};
  return view.Execute();
}

void TGroup::Draw(Canvas& canvas) {
  for (TView* v : children_) {
    if (!v->GetState(sfVisible)) {
      continue;
    }
    Canvas sub = canvas.Sub(v->bounds_);
    v->Draw(sub);
    // The shadow lies outside the child's bounds and needs the group's canvas. For a child from
    // (3, 4) to (57, 14) it covers columns 57 and 58 in rows 5 to 14, and row 14 from column 5 to
    // 56. Children further up are drawn later and cover it.
    if (v->GetState(sfShadow)) {
      const Rect b = v->bounds_;
      const std::uint8_t shadow = CurrentPalette().shadow;
      canvas.SetAttr(Rect(b.b.x, b.a.y + 1, b.b.x + 2, b.b.y + 1), shadow);
      canvas.SetAttr(Rect(b.a.x + 2, b.b.y, b.b.x, b.b.y + 1), shadow);
    }
  }
}

void TGroup::RouteMouse(TEvent& event) {
  // The topmost visible child under the mouse gets the event; a click on a
  // selectable child focuses it first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TView* v = *it;
    if (!v->GetState(sfVisible) || !v->MouseInView(event.mouse.where)) {
      continue;
    }
    // A disabled view still blocks the mouse: the views beneath it don't get the event.
    if (v->GetState(sfDisabled)) {
      return;
    }
    if (event.what == evMouseDown && (v->options & ofSelectable) &&
        current_ != v) {
      v->Select();
    }
    v->HandleEvent(event);
    return;
  }
}

// Keys and commands pass through three phases: children with ofPreProcess, the current child, then
// children with ofPostProcess. Whoever clears the event stops the rest.
void TGroup::RouteFocused(TEvent& event) {
  // Children may be removed while the event travels; work on a copy and
  // skip views that left the group.
  const std::vector<TView*> snapshot = children_;
  const auto deliver = [&](TView* v, Phase phase) {
    if (event.what == evNothing || !IsChild(v) || v->GetState(sfDisabled)) {
      return;
    }
    // The old phase is put back because a handler may run a nested event loop that comes through
    // here again.
    const Phase saved = phase_;
    phase_ = phase;
    v->HandleEvent(event);
    phase_ = saved;
  };
  for (TView* v : snapshot) {
    if (v->options & ofPreProcess) {
      deliver(v, Phase::kPreProcess);
    }
  }
  // Read only now, since a handler in the first phase may have moved the focus.
  if (current_ != nullptr) {
    deliver(current_, Phase::kFocused);
  }
  for (TView* v : snapshot) {
    if ((v->options & ofPostProcess) && v != current_) {
      deliver(v, Phase::kPostProcess);
    }
  }
}

void TGroup::HandleEvent(TEvent& event) {
  if (event.what & evMouse) {
    RouteMouse(event);
  } else if (event.what == evBroadcast) {
    // A broadcast reaches hidden and disabled children too, until one clears it. The copy keeps
    // the loop valid when a handler changes the list.
    const std::vector<TView*> snapshot = children_;
    for (TView* v : snapshot) {
      if (event.what == evNothing) {
        break;
      }
      if (IsChild(v)) {
        v->HandleEvent(event);
      }
    }
  } else if (event.what & (evKeyDown | evCommand)) {
    RouteFocused(event);
  }
}

void TGroup::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
}

bool TGroup::Valid(std::uint16_t command) {
  for (TView* v : children_) {
    if (!v->Valid(command)) {
      return false;
    }
  }
  return true;
}

// Only a change of size concerns the children; a pure move leaves their local bounds alone. If the
// group becomes 20 columns wider, a child with just gfGrowHiX widens by 20, while one that also
// has gfGrowLoX moves right by 20. Groups among the children pass the change on in the same way.
void TGroup::ChangeBounds(const Rect& bounds) {
  const Point delta = bounds.Size() - Size();
  TView::ChangeBounds(bounds);
  if (delta == Point{0, 0}) {
    return;
  }
  for (TView* v : children_) {
    Rect r = v->bounds_;
    if (v->grow_mode & gfGrowLoX)
      r.a.x += delta.x;
    if (v->grow_mode & gfGrowHiX)
      r.b.x += delta.x;
    if (v->grow_mode & gfGrowLoY)
      r.a.y += delta.y;
    if (v->grow_mode & gfGrowHiY)
      r.b.y += delta.y;
    if (!(r == v->bounds_)) {
      v->ChangeBounds(r);
    }
  }
}

std::uint16_t TGroup::Execute() {
  for (;;) {
    // Cleared each round, so when Valid refuses a command the loop goes on and waits for a new
    // one. Zero means "still running" and therefore cannot end the loop.
    end_state_ = 0;
    TEvent event;
    GetEvent(event);
    HandleEvent(event);
    if (end_state_ != 0 && Valid(end_state_)) {
      return end_state_;
    }
  }
}

void TGroup::SetCurrent(TView* view) {
  if (current_ == view) {
    return;
  }
  TView* old = current_;
  // Changed before the two SetState calls, because each of them asks for a redraw that should
  // already see the new current view.
  current_ = view;
  if (old != nullptr) {
    old->SetState(sfSelected, false);
  }
  if (view != nullptr) {
    view->SetState(sfSelected, true);
  }
  DrawView();
}

// Walks around the ring of children and stops at the first one that can take the focus. The last
// step comes back to the start, so a lone candidate keeps the focus.
void TGroup::FocusNext(bool forwards) {
  const int n = static_cast<int>(children_.size());
  if (n == 0) {
    return;
  }
  const auto it = std::find(children_.begin(), children_.end(), current_);
  // Without a current view the start is chosen so that the first step lands on child 0 going
  // forwards and on the last child going backwards.
  int start = it == children_.end() ? (forwards ? n - 1 : 0)
                                    : static_cast<int>(it - children_.begin());
  for (int step = 1; step <= n; ++step) {
    // The second "+ n" corrects the negative remainder: from child 0 of 3, one step back gives (-1
    // + 3) % 3 = 2.
    const int i = ((start + (forwards ? step : -step)) % n + n) % n;
    TView* v = children_[static_cast<std::size_t>(i)];
    if ((v->options & ofSelectable) && v->GetState(sfVisible) &&
        !v->GetState(sfDisabled)) {
      SetCurrent(v);
      return;
    }
  }
}

// Reordering changes more than what covers what: FocusNext, SetData and GetData follow the same
// list.
void TGroup::ToFront(TView* view) {
  const auto it = std::find(children_.begin(), children_.end(), view);
  if (it != children_.end() && it + 1 != children_.end()) {
    children_.erase(it);
    children_.push_back(view);
    DrawView();
  }
}

// Strings go to the children that hold data, in list order. Missing strings clear the remaining
// fields and surplus ones are ignored.
void TGroup::SetData(const DataRecord& record) {
  std::size_t i = 0;
  for (TView* v : children_) {
    if (v->HasData()) {
      v->SetDataText(i < record.size() ? record[i] : std::string());
      ++i;
    }
  }
}

DataRecord TGroup::GetData() const {
  DataRecord record;
  for (const TView* v : children_) {
    if (v->HasData()) {
      record.push_back(v->GetDataText());
    }
  }
  return record;
}

}  // namespace tv
