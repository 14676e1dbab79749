#pragma once

// What the showing loop needs of an explorer: the picture of one equation
// and the phase plane of a system are shown, changed and ended the same
// way.

#include "bgi/framebuffer.h"
#include "bgi/picture_output.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

class PictureExplorer {
 public:
  virtual ~PictureExplorer() = default;

  /// Applies a key, click or resize and computes what it asks for.
  virtual ExplorerAction Handle(const bgi::PictureEvent& event) = 0;

  /// Draws the current picture onto `screen` (cleared first).
  virtual void Draw(bgi::Framebuffer& screen) const = 0;
};

}  // namespace ui
