#pragma once

// The one conversion between problem values and picture pixels. Every layer
// that puts a value on the screen or reads a value off it goes through
// ScreenMap, so a value always lands on the pixel a plot file stores for it.

#include <cstdint>

#include "model/plot_data.h"

namespace model {

/// Where the axis ends sit on the picture: x_axis_min at column 19 and
/// x_axis_max at column 619; y_axis_min at row 438 (one above the bottom
/// edge of the plot area) and y_axis_max at row 18 (one above its top edge).
inline constexpr int kXMinColumn = kPlotLeft;
inline constexpr int kXMaxColumn = kPlotRight;
inline constexpr int kYMinRow = kPlotBottom - 1;
inline constexpr int kYMaxRow = kPlotTop - 1;
/// Pixels from one axis end to the other: 600 across, 420 up.
inline constexpr int kXSpan = kXMaxColumn - kXMinColumn;
inline constexpr int kYSpan = kYMinRow - kYMaxRow;

/// Value ↔ pixel under one AxisScale. A small value type: it holds the
/// scale's four Real6 numbers loaded into extended precision, so building
/// one per drawing or per point costs nothing and changes no bit.
///
/// Every conversion evaluates in 80-bit arithmetic in a fixed order: the
/// offset from the axis minimum is (value − min) × scale, and the way back
/// is min + (pixel − pixel of min) / scale. Rows grow downwards, so y
/// offsets are subtracted from kYMinRow.
class ScreenMap {
 public:
  explicit ScreenMap(const AxisScale& scale);

  /// Pixels from x_axis_min's column to x, rightwards, not rounded:
  /// (x − x_axis_min) × x_scale.
  long double ColumnOffset(long double x) const {
    return (x - x_min_) * x_scale_;
  }
  /// Pixels from y_axis_min's row to y, upwards, not rounded:
  /// (y − y_axis_min) × y_scale.
  long double RowOffset(long double y) const { return (y - y_min_) * y_scale_; }

  /// The pixel a plot file stores for x: 19 + N(ColumnOffset(x)), N the
  /// nearest integer with halves to the even neighbour, the addition in
  /// 32-bit integer arithmetic. Raises real::ArithmeticFault 207 when the
  /// offset does not fit 32 bits (see RoundToInt32).
  std::int32_t Column(long double x) const;
  /// The pixel row a plot file stores for y: 438 − N(RowOffset(y)), rounded
  /// and raising as Column.
  std::int32_t Row(long double y) const;

  /// Screen position of x in columns, not rounded: 19 + ColumnOffset(x).
  /// For lines, which are cut to the plot area before they are rounded.
  long double FractionalColumn(long double x) const {
    return kXMinColumn + ColumnOffset(x);
  }
  /// Screen position of y in rows, not rounded: 438 − RowOffset(y).
  long double FractionalRow(long double y) const {
    return kYMinRow - RowOffset(y);
  }

  /// x at (the middle of) column `column`: x_axis_min + (column − 19) /
  /// x_scale, not rounded to Real6. Column(X(c)) gives c back on the plot
  /// area (checked for every axis the tests fit). Fractional columns are
  /// fine: the slope field asks for its cells' centres.
  long double X(long double column) const {
    return x_min_ + (column - kXMinColumn) / x_scale_;
  }
  /// y at row `row`: y_axis_min + (438 − row) / y_scale; Row(Y(r)) gives r
  /// back for rows 18 to 438.
  long double Y(long double row) const {
    return y_min_ + (kYMinRow - row) / y_scale_;
  }

  /// ColumnOffset(x) clamped to ±10^7 and then rounded with halves away
  /// from zero (not to even, unlike Column); 0 when it is not a number.
  /// Never faults: far points only need to tell one pixel from the next.
  /// Differs from Column − 19 at exact halves. Both roundings are kept:
  /// the fitted picture's stored pixels come from Column, those of a curve
  /// traced across a view from these offsets, and neither may change.
  long double ClampedColumnOffset(long double x) const {
    return Clamped(ColumnOffset(x));
  }
  /// RowOffset(y), clamped and rounded as ClampedColumnOffset.
  long double ClampedRowOffset(long double y) const {
    return Clamped(RowOffset(y));
  }

  /// Pixels per unit x and per unit y (the scale's x_scale and y_scale).
  long double x_scale() const { return x_scale_; }
  long double y_scale() const { return y_scale_; }

 private:
  static long double Clamped(long double offset);

  long double x_min_;
  long double x_scale_;
  long double y_min_;
  long double y_scale_;
};

/// Shorthands for one conversion under `scale`: ScreenMap(scale).Column(x),
/// .Row(y), .X(column) and .Y(row).
std::int32_t PixelColumn(const AxisScale& scale, long double x);
std::int32_t PixelRow(const AxisScale& scale, long double y);
long double ColumnValue(const AxisScale& scale, int column);
long double RowValue(const AxisScale& scale, int row);

}  // namespace model
