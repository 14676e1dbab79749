#include "draw/clip_segment.h"

namespace draw {
namespace {

enum OutCode : int { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int Outside(const ClipRect& rect, const ScreenPoint& p) {
  return (p.col < rect.left ? kLeft : 0) | (p.col > rect.right ? kRight : 0) |
         (p.row < rect.top ? kAbove : 0) | (p.row > rect.bottom ? kBelow : 0);
}

// Moves `out` along the line from `base` onto the edge named by `code`. The
// new position is measured from `base`, the point inside or nearer.
void MoveOntoEdge(const ClipRect& rect,
                  ScreenPoint& out,
                  const ScreenPoint& base,
                  int code) {
  if (code & (kLeft | kRight)) {
    const long double col = code & kLeft ? rect.left : rect.right;
    out.row = base.row +
              (col - base.col) * ((out.row - base.row) / (out.col - base.col));
    out.col = col;
  } else {
    const long double row = code & kAbove ? rect.top : rect.bottom;
    out.col = base.col +
              (row - base.row) * ((out.col - base.col) / (out.row - base.row));
    out.row = row;
  }
}

}  // namespace

bool ClipSegment(const ClipRect& rect, ScreenPoint& a, ScreenPoint& b) {
  if (!a.Finite() || !b.Finite()) {
    return false;
  }
  // Each round puts one end point onto an edge; four rounds per end point
  // are more than enough.
  for (int round = 0; round < 8; ++round) {
    const int code_a = Outside(rect, a);
    const int code_b = Outside(rect, b);
    if ((code_a | code_b) == 0) {
      return true;
    }
    if ((code_a & code_b) != 0) {
      return false;
    }
    if (code_a != 0) {
      MoveOntoEdge(rect, a, b, code_a);
    } else {
      MoveOntoEdge(rect, b, a, code_b);
    }
    if (!a.Finite() || !b.Finite()) {
      return false;
    }
  }
  return false;
}

}  // namespace draw
