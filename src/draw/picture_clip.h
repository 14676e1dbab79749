#pragma once

// Clipping shared by the vector canvases: pixels and lines are cut to the
// 640 × 480 picture before they reach a document, so that far coordinates
// (a curve leaving the view) never do: cairo takes 24.8 fixed-point
// numbers, which overflow beyond ±8 million.

#include <algorithm>

#include "bgi/framebuffer.h"

namespace draw {

inline bool Inside(int x, int y) {
  return x >= 0 && x < bgi::kScreenWidth && y >= 0 && y < bgi::kScreenHeight;
}

// Cuts the line to the picture (in pixel coordinates) so that huge
// coordinates never reach the document; false when nothing is visible.
inline bool ClipToPicture(long double& x1,
                          long double& y1,
                          long double& x2,
                          long double& y2) {
  const long double lo[2] = {0, 0};
  const long double hi[2] = {bgi::kScreenWidth - 1, bgi::kScreenHeight - 1};
  long double t0 = 0;
  long double t1 = 1;
  const long double d[2] = {x2 - x1, y2 - y1};
  const long double start[2] = {x1, y1};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) {
        return false;
      }
      continue;
    }
    long double ta = (lo[axis] - start[axis]) / d[axis];
    long double tb = (hi[axis] - start[axis]) / d[axis];
    if (ta > tb) {
      std::swap(ta, tb);
    }
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) {
    return false;
  }
  x1 = start[0] + t0 * d[0];
  y1 = start[1] + t0 * d[1];
  x2 = start[0] + t1 * d[0];
  y2 = start[1] + t1 * d[1];
  return true;
}

}  // namespace draw
