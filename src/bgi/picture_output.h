#pragma once

#include <optional>
#include <string>

#include "bgi/framebuffer.h"

namespace bgi {

/// A place where a finished picture is shown: a PNG file, a terminal, a
/// window. The picture display draws into a Framebuffer first and then hands
/// it to the output it chose, so drawing never depends on the output.
class PictureOutput {
 public:
  virtual ~PictureOutput() = default;

  /// Shows `picture`. Interactive outputs keep it on the screen until the
  /// user presses Esc (any key that delivers the code 27) and return after
  /// restoring what was there before; a file output writes and returns.
  /// Returns nothing on success, otherwise a one-line reason for the user
  /// (then nothing is shown and the screen is as before). Never throws.
  virtual std::optional<std::string> Show(const Framebuffer& picture) = 0;

  /// True when Show takes over the text terminal, so that the caller must
  /// suspend its text desktop around the call and redraw it afterwards.
  virtual bool UsesTerminal() const { return false; }
};

}  // namespace bgi
