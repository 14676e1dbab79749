#pragma once

#include <algorithm>

namespace tv {

/// A screen position in columns (x) and rows (y).
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

/// A rectangle from its top-left corner `a` (inclusive) to its bottom-right
/// corner `b` (exclusive), in the coordinates of the owning group.
struct Rect {
  Point a;
  Point b;

  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  Rect(Point pa, Point pb) : a(pa), b(pb) {}

  friend bool operator==(const Rect&, const Rect&) = default;

  Point Size() const { return {b.x - a.x, b.y - a.y}; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const {
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
  }
  Rect& Move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  /// Moves the left/top edges in by `dx`/`dy` and the right/bottom edges
  /// out by them (negative values shrink).
  Rect& Grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  Rect& Intersect(const Rect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
};

}  // namespace tv
