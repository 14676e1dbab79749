#pragma once

// The one line clipper of every canvas: the layers cut their segments to
// the plot area before rounding them to pixels, and the vector canvases cut
// every line to the picture, so that far coordinates never reach a document
// (cairo takes 24.8 fixed-point numbers, which overflow beyond ±8 million).

#include <cmath>

#include "model/plot_data.h"

namespace draw {

/// A position on the screen in pixels, not rounded: column and row.
struct ScreenPoint {
  long double col = 0.0L;
  long double row = 0.0L;
  bool Finite() const { return std::isfinite(col) && std::isfinite(row); }
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

/// A rectangle of pixels, all four edges included.
struct ClipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int col, int row) const {
    return col >= left && col <= right && row >= top && row <= bottom;
  }
};

/// The whole 640 × 480 picture.
inline constexpr ClipRect kPictureRect{0, 0, model::kScreenWidth - 1,
                                       model::kScreenHeight - 1};

/// Cuts the segment a–b to `rect` (Cohen–Sutherland): an end point outside
/// is moved along the segment onto the edge it lies beyond, measured from
/// the other end so that a far end point (10^300 pixels away) costs no
/// precision. End points inside stay exactly as they are, so a segment
/// wholly inside comes back unchanged; a single point (a == b) is kept or
/// dropped whole. Returns false, with a and b of no further use, when
/// nothing of the segment is inside or an end point is not finite.
bool ClipSegment(const ClipRect& rect, ScreenPoint& a, ScreenPoint& b);

}  // namespace draw
