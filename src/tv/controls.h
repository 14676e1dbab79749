#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

// TButton flags.
inline constexpr std::uint16_t bfNormal = 0x00;
inline constexpr std::uint16_t bfDefault = 0x01;
/// The button sends its command as a broadcast to its owner instead of a
/// command event (calculator keys).
inline constexpr std::uint16_t bfBroadcast = 0x04;

/// A push button with a shadow. Pressed by a click, Space or Enter while
/// focused, Alt + hot letter, or the hot letter alone when the focused view
/// does not take typed characters. A focused button is the default one.
class TButton : public TView {
 public:
  /// `title` is CP437 with the hot letter between tildes.
  TButton(const Rect& bounds,
          std::string_view title,
          std::uint16_t command,
          std::uint16_t flags);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  /// Sends the command (or broadcast) as if the button had been clicked.
  void Press();

  std::uint16_t command() const { return command_; }
  std::uint16_t flags() const { return flags_; }
  const std::string& title() const { return title_; }
  /// True when Enter in the owning dialog would press this button now.
  bool IsDefaultNow() const;

 private:
  std::string title_;
  std::uint16_t command_;
  std::uint16_t flags_;
};

/// Text in a dialog. Code 13 breaks the line, code 3 at a line start
/// centres the line, long lines wrap at word boundaries.
class TStaticText : public TView {
 public:
  /// `text` is CP437.
  TStaticText(const Rect& bounds, std::string_view text);
  void Draw(Canvas& canvas) override;

  /// The lines as shown in a view `width` columns wide, centring applied.
  static std::vector<std::string> Layout(std::string_view text, int width);

  std::string text;
};

/// The caption of a control: a click or its hot letter focuses the linked
/// control, and it is highlighted while that control has the focus.
class TLabel : public TStaticText {
 public:
  TLabel(const Rect& bounds, std::string_view text, TView* link);
  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  TView* link() const { return link_; }

 private:
  TView* link_;
};

}  // namespace tv
