/*
 * Turns clicks and keys into commands for the menu bar and the status line. The bar runs its own
 * event loop in Run while a title is being picked, then posts the chosen command with PutEvent.
 * The status line has no loop: it rewrites the incoming event into a command in place, so whoever
 * handles the event next sees the command. In both views ItemAt repeats the column arithmetic of
 * Draw, so the two must be changed together.
 */
#include "tv/menu.h"

#include "tv/application.h"
#include "tv/palette.h"
#include "tv/text.h"

namespace tv {

TMenuItem NewItem(std::string_view text,
                  std::string_view param,
                  std::uint16_t key_code,
                  std::uint16_t command,
                  std::uint16_t help_ctx) {
  // The fields are filled by position, and the last three share one type, so the compiler would
  // not notice them being swapped.
  return {std::string(text), std::string(param), key_code, command, help_ctx};
}

TStatusItem NewStatusKey(std::string_view text,
                         std::uint16_t key_code,
                         std::uint16_t command) {
  return {std::string(text), key_code, command};
}

TStatusDef NewStatusDef(std::uint16_t min,
                        std::uint16_t max,
                        std::vector<TStatusItem> items) {
  return {min, max, std::move(items)};
}

// ---------------------------------------------------------------- TMenuBar

TMenuBar::TMenuBar(const Rect& bounds, std::vector<TMenuItem> items)
    : TView(bounds), items_(std::move(items)) {
  // ofPreProcess lets the bar see keys before the focused view, which its shortcuts need.
  options |= ofPreProcess;
  grow_mode = gfGrowHiX;
}

void TMenuBar::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  canvas.Fill(GetExtent(), U' ', p.menu_normal);
  int x = 1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const bool sel = i == selected_;
    const int w = CStrLen(items_[static_cast<std::size_t>(i)].text);
    const std::uint8_t normal = sel ? p.menu_selected : p.menu_normal;
    const std::uint8_t hot = sel ? p.menu_selected_hot : p.menu_hot;
    canvas.Put(x, 0, U' ', normal);
    canvas.HotText(x + 1, 0, items_[static_cast<std::size_t>(i)].text, normal,
                   hot);
    canvas.Put(x + 1 + w, 0, U' ', normal);
    // Each title takes its text plus a blank on either side: a text of width 4 starting from x = 1
    // fills columns 1 to 6, and the next title begins at 7.
    x += w + 2;
  }
}

int TMenuBar::ItemAt(Point global) const {
  const Point p = MakeLocal(global);
  if (p.y != 0) {
    return -1;
  }
  int x = 1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const int w = CStrLen(items_[static_cast<std::size_t>(i)].text) + 2;
    if (p.x >= x && p.x < x + w) {
      return i;
    }
    x += w;
  }
  return -1;
}

int TMenuBar::ItemByHotKey(char letter) const {
  // 0 means that the key carries no letter; it must not match a title that has no hot key.
  if (letter == 0) {
    return -1;
  }
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (HotKey(items_[static_cast<std::size_t>(i)].text) == letter) {
      return i;
    }
  }
  return -1;
}

// Takes the result of Run or ItemByHotKey, where -1 means nothing was chosen. The command is
// queued and not handled here, so it is delivered after the current event.
void TMenuBar::Choose(int index) {
  if (index >= 0) {
    PutEvent(Command(items_[static_cast<std::size_t>(index)].command));
  }
}

// Highlights a title and reads events until one is chosen or the bar is left; returns its index or
// -1. In mouse mode anything but mouse events is dropped until the button is released. selected_
// goes back to -1 on the way out, which removes the highlight.
int TMenuBar::Run(int start, bool by_mouse) {
  const int n = static_cast<int>(items_.size());
  if (n == 0) {
    return -1;
  }
  selected_ = start < 0 ? 0 : start;
  DrawView();
  int chosen = -1;
  for (;;) {
    TEvent e;
    GetEvent(e);
    if (by_mouse) {
      // Follow the pressed mouse; the item under it on release is chosen.
      if (e.what == evMouseMove || e.what == evMouseDown) {
        selected_ = ItemAt(e.mouse.where);
        DrawView();
      } else if (e.what == evMouseUp) {
        // Releasing the button away from the titles gives -1, so dragging off the bar cancels.
        chosen = ItemAt(e.mouse.where);
        break;
      }
      continue;
    }
    if (e.what == evMouseDown) {
      chosen = ItemAt(e.mouse.where);
      break;
    }
    if (e.what == evCommand) {
      // F10 and Esc arrive as the status line's cmMenu and cmClose; any
      // other command (Alt-X) leaves the bar and is delivered afterwards.
      if (e.message.command != cmMenu && e.message.command != cmClose) {
        PutEvent(e);
      }
      break;
    }
    if (e.what != evKeyDown) {
      continue;
    }
    const std::uint16_t key = e.key.key_code;
    if (key == kbLeft) {
      // Adding n - 1 steps back without a negative remainder: with 3 titles, 0 becomes (0 + 2) % 3
      // = 2.
      selected_ = (selected_ + n - 1) % n;
    } else if (key == kbRight) {
      selected_ = (selected_ + 1) % n;
    } else if (key == kbHome) {
      selected_ = 0;
    } else if (key == kbEnd) {
      selected_ = n - 1;
    } else if (key == kbEnter) {
      chosen = selected_;
      break;
    } else if (key == kbEsc || key == kbF10) {
      break;
    } else {
      char letter = GetAltChar(key);
      // While the bar is active a plain letter works like Alt with that letter. It is put in upper
      // case to compare with the hot key.
      if (letter == 0 && key != kbNoKey && (key >> 8) == 0) {
        letter = static_cast<char>(UpperCp437(e.key.CharCode()));
      }
      const int hit = ItemByHotKey(letter);
      if (hit >= 0) {
        chosen = hit;
        break;
      }
    }
    DrawView();
  }
  selected_ = -1;
  DrawView();
  return chosen;
}

void TMenuBar::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    const int hit = ItemAt(event.mouse.where);
    // Cleared first, because Run reads further events before this call returns.
    ClearEvent(event);
    if (hit >= 0) {
      Choose(Run(hit, true));
    }
    return;
  }
  if (event.what == evCommand && event.message.command == cmMenu) {
    ClearEvent(event);
    Choose(Run(0, false));
    return;
  }
  if (event.what != evKeyDown) {
    return;
  }
  const std::uint16_t key = event.key.key_code;
  if (key == kbF10) {
    ClearEvent(event);
    Choose(Run(0, false));
    return;
  }
  // Alt with a hot letter posts the command at once, without entering Run.
  const int hit = ItemByHotKey(GetAltChar(key));
  if (hit >= 0) {
    ClearEvent(event);
    Choose(hit);
    return;
  }
  for (const TMenuItem& item : items_) {
    // Items without a shortcut hold kbNoKey, which must not match an event that carries the same
    // value. The first item with the key wins.
    if (item.key_code != kbNoKey && item.key_code == key) {
      ClearEvent(event);
      PutEvent(Command(item.command));
      return;
    }
  }
}

// ---------------------------------------------------------------- TStatusLine

TStatusLine::TStatusLine(const Rect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
  // Both vertical edges follow the owner's bottom edge, so the line stays at the bottom with its
  // height unchanged.
  grow_mode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

// The help context picks the items: the first definition whose range includes it wins, both ends
// counted. Returns null when none fits; otherwise the pointer refers into defs_ and is not the
// caller's to free. Without an application the context is 0.
const std::vector<TStatusItem>* TStatusLine::Items() const {
  const TApplication* app = TApplication::Current();
  const std::uint16_t ctx = app != nullptr ? app->GetHelpCtx() : 0;
  for (const TStatusDef& def : defs_) {
    if (ctx >= def.min && ctx <= def.max) {
      return &def.items;
    }
  }
  return nullptr;
}

void TStatusLine::Draw(Canvas& canvas) {
  const Palette& p = CurrentPalette();
  canvas.Fill(GetExtent(), U' ', p.menu_normal);
  const auto* items = Items();
  if (items == nullptr) {
    return;
  }
  int x = 1;
  for (const TStatusItem& item : *items) {
    const int w = CStrLen(item.text);
    // An item that would not fit completely is left out, together with those after it.
    if (x + w > Size().x) {
      break;
    }
    canvas.HotText(x, 0, item.text, p.menu_normal, p.menu_hot);
    x += w + 2;
  }
}

const TStatusItem* TStatusLine::ItemAt(Point global) const {
  const auto* items = Items();
  const Point p = MakeLocal(global);
  if (items == nullptr || p.y != 0) {
    return nullptr;
  }
  int x = 1;
  for (const TStatusItem& item : *items) {
    const int w = CStrLen(item.text);
    // The blank on each side of an item counts as part of it. With width 5 at x = 1, columns 0 to
    // 6 belong to the item and the next one, at x = 8, takes over from column 7.
    if (p.x >= x - 1 && p.x < x + w + 1) {
      return &item;
    }
    x += w + 2;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    const TStatusItem* item = ItemAt(event.mouse.where);
    // Command 0 marks an item that does nothing when clicked; the click is consumed all the same.
    if (item != nullptr && item->command != 0) {
      event = Command(item->command);
    } else {
      ClearEvent(event);
    }
    return;
  }
  if (event.what != evKeyDown) {
    return;
  }
  const auto* items = Items();
  if (items == nullptr) {
    return;
  }
  for (const TStatusItem& item : *items) {
    if (item.key_code != kbNoKey && item.key_code == event.key.key_code) {
      event = Command(item.command);
      return;
    }
  }
}

}  // namespace tv
