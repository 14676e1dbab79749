/*
 * Maps a solution point to its pixel and raises a fault where a coordinate would not fit its
 * 16-bit field.
 */
#include "solver/sample_curve.h"

#include <cstdint>

#include "model/screen_map.h"
#include "real/arithmetic_fault.h"

namespace solver {
namespace {

// Tested before the cast, which would silently turn -1 into 65535 and 65536 into 0.
std::uint16_t ToField(std::int32_t value) {
  if (value < 0 || value > 0xFFFF) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

model::PlotPoint MapPoint(const model::AxisScale& scale,
                          long double x,
                          long double y) {
  const model::ScreenMap map(scale);
  const std::int32_t col = map.Column(x);
  const std::int32_t row = map.Row(y);
  return {ToField(col), ToField(row)};
}

}  // namespace solver
