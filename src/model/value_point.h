#pragma once

namespace model {

/// A point of the plane as values (not pixels): a point of a solution or of
/// a curve to draw. Real6 values held in extended precision.
struct Point {
  long double x = 0.0L;
  long double y = 0.0L;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace model
