#include "tv/history.h"

#include <algorithm>
#include <memory>

#include "tv/application.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/palette.h"
#include "tv/window.h"

namespace tv {
namespace {

constexpr std::size_t kMaxEntries = 20;

// The popup list; Enter or a double click takes the focused entry.
class HistoryList : public TListViewer {
 public:
  using TListViewer::TListViewer;

 protected:
  bool ItemSelected(int /*index*/) override {
    EndModal(cmOK);
    return true;
  }
};

}  // namespace

void HistoryLists::Add(std::uint8_t id, const std::string& text) {
  if (text.empty()) {
    return;
  }
  std::vector<std::string>& list = lists_[id];
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
  list.insert(list.begin(), text);
  if (list.size() > kMaxEntries) {
    list.resize(kMaxEntries);
  }
}

std::vector<std::string> HistoryLists::Items(std::uint8_t id) const {
  const auto it = lists_.find(id);
  return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

void HistoryAdd(std::uint8_t id, const std::string& text) {
  if (TApplication* application = TApplication::Current()) {
    application->histories().Add(id, text);
  }
}

std::vector<std::string> HistoryItems(std::uint8_t id) {
  const TApplication* application = TApplication::Current();
  return application != nullptr ? application->histories().Items(id)
                                : std::vector<std::string>{};
}

THistory::THistory(const Rect& bounds, TInputLine* link, std::uint8_t id)
    : TView(bounds), link_(link), id_(id) {
  options |= ofPostProcess;
}

void THistory::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  canvas.PutCp(0, 0, 0xDE, p.history_sides);
  canvas.PutCp(1, 0, 0x19, p.history_arrow);
  canvas.PutCp(2, 0, 0xDD, p.history_sides);
}

bool THistory::Open() {
  if (link_ == nullptr || owner() == nullptr || owner()->owner() == nullptr) {
    return false;
  }
  const auto entries = HistoryItems(id_);
  if (entries.empty()) {
    return false;
  }
  // Below the input line, in the coordinates of the dialog's owner.
  TGroup* desk = owner()->owner();
  const Point at = desk->MakeLocal(link_->MakeGlobal({-1, 1}));
  // Two rows go to the frame, so 3 entries give height 5, while 20 entries give 8 with 6 of them
  // visible at a time.
  const int height = std::min(static_cast<int>(entries.size()) + 2, 8);
  TDialog popup(Rect(at.x, at.y, at.x + link_->Size().x + 2, at.y + height),
                "");
  auto* list = popup.Insert(std::make_unique<HistoryList>(
      Rect(1, 1, link_->Size().x + 1, height - 1), 1));
  list->SetItems(entries);
  if (desk->ExecView(popup) != cmOK) {
    return false;
  }
  // focused() is a valid index here because an empty list returned before the popup was built.
  link_->SetDataText(entries[static_cast<std::size_t>(list->focused())]);
  link_->Select();
  return true;
}

void THistory::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown ||
      (event.what == evKeyDown && event.key.key_code == kbDown &&
       link_ != nullptr && link_->Focused())) {
    // Cleared before Open runs its own modal loop, and consumed even when there is nothing to
    // show.
    ClearEvent(event);
    Open();
  }
}

}  // namespace tv
