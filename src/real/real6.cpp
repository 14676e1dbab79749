#include "real/real6.h"

#include <cstdint>
#include <cstring>

namespace real::detail {
namespace {

// The extended value's 64-bit significand (with its explicit integer bit)
// and its sign and biased exponent.
struct X87Bits {
  std::uint64_t mantissa;
  std::uint16_t sign_exponent;
};

X87Bits ToBits(long double value) {
  X87Bits bits;
  std::memcpy(&bits.mantissa, &value, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&value) + 8,
              2);
  return bits;
}

// Extended-precision biased exponents of the smallest and largest Real6.
constexpr int kMinExtendedExponent = 16383 - 128;
constexpr int kMaxExtendedExponent = 16383 + 126;

// The rounding on the extended bits themselves: the significand cut to 40
// bits, plus one unit when the first dropped bit is set (halves away from
// zero; a carry raises the exponent). Raises 205 for an infinity or a
// result above the range, 207 for a NaN; below the range gives 0.
Real6 StoreExtendedBits(const X87Bits& bits) {
  if ((bits.sign_exponent & 0x7FFF) == 0x7FFF) {
    RaiseFault((bits.mantissa << 1) == 0 ? Fault::Overflow
                                         : Fault::InvalidOperation);
  }
  const std::uint64_t significand =
      (bits.mantissa >> 24) + ((bits.mantissa >> 23) & 1);
  const int exponent =
      (bits.sign_exponent & 0x7FFF) + static_cast<int>(significand >> 40);
  if (exponent > kMaxExtendedExponent) {
    RaiseFault(Fault::Overflow);
  }
  if (exponent < kMinExtendedExponent) {
    return Real6{};
  }
  const std::uint64_t packed =
      static_cast<std::uint64_t>(exponent - kMinExtendedExponent + 1) |
      ((significand & ((std::uint64_t{1} << 39) - 1)) << 8) |
      (static_cast<std::uint64_t>(bits.sign_exponent & 0x8000) << 32);
  Real6 number;
  std::memcpy(number.bytes.data(), &packed, number.bytes.size());
  return number;
}

}  // namespace

Real6 StoreReal6Slow(long double value) {
  return StoreExtendedBits(ToBits(value));
}

long double RoundToReal6Slow(long double value) {
  return LoadReal6(StoreReal6Slow(value));
}

}  // namespace real::detail
