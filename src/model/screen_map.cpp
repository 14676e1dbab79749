/*
 * Turns problem values into picture pixels and back under one axis scale. The constructor loads
 * the scale's numbers once, and the conversions work from those copies. Column and Row round an
 * offset before shifting it by the axis position, while the free functions build a temporary map
 * for a single call.
 */
#include "model/screen_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "real/real6.h"

namespace model {
namespace {

// 32-bit integer addition and subtraction that wrap like the machine's.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
  // Signed overflow would be undefined, unsigned wraps: 2147483647 + 19 gives -2147483630.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                   static_cast<std::uint32_t>(b));
}

std::int32_t Subtract32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                   static_cast<std::uint32_t>(b));
}

// Offsets beyond this are far outside any picture.
constexpr long double kClampLimit = 1e7L;

}  // namespace

ScreenMap::ScreenMap(const AxisScale& scale)
    : x_min_(real::LoadReal6(scale.x_axis_min)),
      x_scale_(real::LoadReal6(scale.x_scale)),
      y_min_(real::LoadReal6(scale.y_axis_min)),
      y_scale_(real::LoadReal6(scale.y_scale)) {}

std::int32_t ScreenMap::Column(long double x) const {
  return Add32(kXMinColumn, RoundToInt32(ColumnOffset(x)));
}

std::int32_t ScreenMap::Row(long double y) const {
  return Subtract32(kYMinRow, RoundToInt32(RowOffset(y)));
}

long double ScreenMap::Clamped(long double offset) {
  // Only NaN differs from itself. It is caught first because clamping would not bring it into
  // range; infinities do clamp.
  if (!(offset == offset)) {
    return 0.0L;
  }
  // An offset of 2.5 becomes 3 here but 2 in Column.
  return std::round(std::clamp(offset, -kClampLimit, kClampLimit));
}

std::int32_t PixelColumn(const AxisScale& scale, long double x) {
  return ScreenMap(scale).Column(x);
}

std::int32_t PixelRow(const AxisScale& scale, long double y) {
  return ScreenMap(scale).Row(y);
}

long double ColumnValue(const AxisScale& scale, int column) {
  return ScreenMap(scale).X(column);
}

long double RowValue(const AxisScale& scale, int row) {
  return ScreenMap(scale).Y(row);
}

}  // namespace model
