#pragma once

#include <chrono>
#include <memory>

#include "compute/solve.h"
#include "messages/language.h"

namespace tv {
class TDialog;
class TStaticText;
}  // namespace tv

namespace ui {

/// Shows a long computation's progress on the running desktop and lets the
/// user cancel it: after `delay` a box "Berechnung läuft ... 37 %" (in the
/// user's language) with the pass and the x reached appears and is kept up to
/// date; Esc cancels. A short computation shows nothing. The box goes away with
/// this object.
///
/// Needs a running tv::TApplication. Keys other than Esc typed meanwhile
/// are dropped.
class ProgressBox {
 public:
  /// The box speaks `language`.
  explicit ProgressBox(
      messages::Language language,
      std::chrono::milliseconds delay = std::chrono::milliseconds(300));
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  /// The callback for compute::SolveOptions::progress; valid while this
  /// object lives.
  compute::ProgressCallback Callback();

  /// True once the box has been shown.
  bool shown() const { return dialog_ != nullptr; }

 private:
  bool Update(const compute::Progress& progress);

  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
  std::chrono::milliseconds delay_;
  messages::Language language_;
  tv::TDialog* dialog_ = nullptr;  // owned by the desktop while shown
  tv::TStaticText* text_ = nullptr;
};

}  // namespace ui
