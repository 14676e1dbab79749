#pragma once

#include <string>

#include "tv/view.h"

namespace tv {

/// A one-line text editor holding at most `max_len` CP437 characters. The
/// whole text is selected when the line receives the focus, so typing
/// replaces it. Arrows at the ends show text scrolled out of view.
class TInputLine : public TView {
 public:
  TInputLine(const Rect& bounds, int max_len);

  void Draw(Canvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;

  bool HasData() const override { return true; }
  /// Sets the text (cut to the maximum length) and selects it.
  void SetDataText(const std::string& text) override;
  std::string GetDataText() const override { return data_; }

  const std::string& data() const { return data_; }
  int max_len() const { return max_len_; }
  int cur_pos() const { return cur_pos_; }
  int first_pos() const { return first_pos_; }
  bool HasSelection() const { return sel_start_ < sel_end_; }
  void SelectAll(bool enable);

 private:
  void AdjustFirst();
  void DeleteSelection();
  void InsertChar(char c);

  std::string data_;
  int max_len_;
  int cur_pos_ = 0;
  int first_pos_ = 0;
  int sel_start_ = 0;
  int sel_end_ = 0;
  bool overwrite_ = false;
};

}  // namespace tv
