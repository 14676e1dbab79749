#include "model/plot_data.h"

#include <cmath>
#include <cstdint>

#include "real/arithmetic_fault.h"

namespace model {

std::int32_t RoundToInt32(long double value) {
  // Beyond 32 bits (or NaN) the conversion is an invalid operation; the
  // half below −2^31 still rounds (to even) to −2^31, the half above 2^31 − 1
  // does not fit.
  if (!(value >= -2147483648.5L && value < 2147483647.5L)) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
  // The default rounding mode is to nearest, halves to even.
  return static_cast<std::int32_t>(std::llrintl(value));
}

namespace {

// 32-bit integer addition and subtraction that wrap like the machine's.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                   static_cast<std::uint32_t>(b));
}

std::int32_t Subtract32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                   static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t PixelColumn(const AxisScale& scale, long double x) {
  long double offset =
      (x - real::LoadReal6(scale.x_axis_min)) * real::LoadReal6(scale.x_scale);
  return Add32(kPlotLeft, RoundToInt32(offset));
}

std::int32_t PixelRow(const AxisScale& scale, long double y) {
  long double offset =
      (y - real::LoadReal6(scale.y_axis_min)) * real::LoadReal6(scale.y_scale);
  return Subtract32(438, RoundToInt32(offset));
}

}  // namespace model
