#pragma once

#include <cstdint>

#include "tv/event.h"
#include "tv/geometry.h"

namespace tv {

/// One character cell: a Unicode character and a PC colour attribute
/// (foreground 0..15 in the low nibble, background 0..7 in the high nibble).
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// The screen and input device the desktop runs on. The application keeps
/// its own picture of the screen and sends only the cells that changed.
class Terminal {
 public:
  virtual ~Terminal() = default;

  /// Current size in columns and rows.
  virtual Point Size() const = 0;
  /// False on a monochrome terminal; views then pick monochrome attributes.
  virtual bool HasColors() const = 0;
  /// Writes `count` cells from (x, y) to the right; they show after Flush.
  virtual void Write(int x, int y, const Cell* cells, int count) = 0;
  /// Places the hardware cursor, or hides it.
  virtual void SetCursor(Point where, bool visible) = 0;
  /// Shows everything written since the last Flush.
  virtual void Flush() = 0;
  /// Waits up to `timeout_ms` for input; evNothing when none came.
  virtual TEvent ReadEvent(int timeout_ms) = 0;
  /// Gives the terminal back to the system (for the graphics screen).
  virtual void Suspend() = 0;
  /// Takes the terminal again; the caller then rewrites every cell.
  virtual void Resume() = 0;
};

}  // namespace tv
