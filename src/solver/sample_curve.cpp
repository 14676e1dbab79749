#include "solver/sample_curve.h"

#include <cstdint>

#include "real/arithmetic_fault.h"

namespace solver {
namespace {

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
  const std::int32_t col = model::PixelColumn(scale, x);
  const std::int32_t row = model::PixelRow(scale, y);
  return {ToField(col), ToField(row)};
}

}  // namespace solver
