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

}  // namespace model
