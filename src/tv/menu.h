#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace tv {

/// A command item standing directly in the menu bar. Texts are CP437 with
/// the hot letter between tildes.
struct TMenuItem {
  std::string text;
  std::string param;
  std::uint16_t key_code = kbNoKey;
  std::uint16_t command = 0;
  std::uint16_t help_ctx = 0;
};

TMenuItem NewItem(std::string_view text,
                  std::string_view param,
                  std::uint16_t key_code,
                  std::uint16_t command,
                  std::uint16_t help_ctx);
inline std::vector<TMenuItem> NewMenu(std::vector<TMenuItem> items) {
  return items;
}

/// The one-row menu bar. Items are chosen by mouse, by F10 (or cmMenu) and
/// the cursor keys + Enter, by Alt + hot letter, or by their key code.
class TMenuBar : public TView {
 public:
  TMenuBar(const Rect& bounds, std::vector<TMenuItem> items);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;

  const std::vector<TMenuItem>& items() const { return items_; }
  /// Index of the highlighted item while the bar is active, else -1.
  int selected() const { return selected_; }

 private:
  int ItemAt(Point global) const;
  int ItemByHotKey(char letter) const;
  /// The keyboard/mouse loop while the bar is active; returns the chosen
  /// item or -1.
  int Run(int start, bool by_mouse);
  void Choose(int index);

  std::vector<TMenuItem> items_;
  int selected_ = -1;
};

struct TStatusItem {
  std::string text;
  std::uint16_t key_code = kbNoKey;
  std::uint16_t command = 0;
};

struct TStatusDef {
  std::uint16_t min = 0;
  std::uint16_t max = 0xFFFF;
  std::vector<TStatusItem> items;
};

TStatusItem NewStatusKey(std::string_view text,
                         std::uint16_t key_code,
                         std::uint16_t command);
TStatusDef NewStatusDef(std::uint16_t min,
                        std::uint16_t max,
                        std::vector<TStatusItem> items);

/// The bottom row: keys with texts, each turning its key or a click into its
/// command. It sees every key and click before the modal view does.
class TStatusLine : public TView {
 public:
  TStatusLine(const Rect& bounds, std::vector<TStatusDef> defs);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;

 private:
  const std::vector<TStatusItem>* Items() const;
  const TStatusItem* ItemAt(Point global) const;

  std::vector<TStatusDef> defs_;
};

}  // namespace tv
