#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "real/arithmetic_fault.h"

namespace real {

// All arithmetic runs in x87 extended precision (64-bit significand); the
// bit tricks below also rely on little-endian IEEE doubles.
static_assert(LDBL_MANT_DIG == 64, "dglplot needs x87 80-bit long double");
static_assert(DBL_MANT_DIG == 53 && sizeof(double) == 8);

/// The 6-byte real of every stored number, byte-exact as kept in memory and
/// in the code field. bytes[0] is the exponent biased by 129 (0 means the
/// value 0, whatever the other bytes hold); bytes[1..5] are the 39 fraction
/// bits below an implied leading 1, lowest byte first, and the top bit of
/// bytes[5] is the sign. value = ±1.fraction × 2^(bytes[0] − 129).
struct Real6 {
  std::array<std::uint8_t, 6> bytes{};

  bool IsZero() const { return bytes[0] == 0; }
  friend bool operator==(const Real6&, const Real6&) = default;
};
static_assert(sizeof(Real6) == 6);

/// Largest magnitude a Real6 holds: (2 − 2^−39) × 2^126.
inline constexpr long double kMaxReal6 =
    (2.0L - 1.0L / 549755813888.0L) * 85070591730234615865843651857942052864.0L;

namespace detail {

// A Real6 value is exactly a double: 40 significant bits, and the Real6
// exponents (2^-128 .. 2^126) lie well inside double's. The fast routines
// below therefore pass values between the x87 registers and the integer unit
// as 64-bit doubles, whose stores and loads forward in the CPU; moving the
// 80-bit extended format through memory instead (an 80-bit store read back
// as 64+16 bits, or 64+16-bit stores read back as 80 bits) stalls store
// forwarding at every rounding.

// Biased double exponents of the smallest and largest Real6 magnitude.
inline constexpr std::uint64_t kMinDoubleExponent = 1023 - 128;
inline constexpr std::uint64_t kMaxDoubleExponent = 1023 + 126;
// Low bits of a double's 52-bit fraction that a Real6 drops (39 kept), and
// the first dropped bit.
inline constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 13) - 1;
inline constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 12;

// The rare cases of RoundToReal6 and StoreReal6 (the extended value through
// memory, bit by bit): a double rounding that may have landed on a tie,
// magnitudes at the two ends of the range, overflow, infinities and NaNs.
long double RoundToReal6Slow(long double value);
Real6 StoreReal6Slow(long double value);

// The bits of the double nearest to `value` rounded once more, ties away
// from zero, to a 40-bit significand; false when the fast path cannot decide
// (the caller then takes the slow path). On true, `bits` is a double whose
// biased exponent lies in kMinDoubleExponent..kMaxDoubleExponent, or 0 for a
// magnitude below the Real6 range.
//
// Why two roundings give the single rounding's result: the 53-bit rounding
// of `value` never crosses a 40-bit tie (the ties lie on the 53-bit grid),
// so the 40-bit rounding of the double agrees with that of `value` unless
// the double sits exactly on a tie that `value` did not: then the double
// differs from `value`, which is checked only in that case.
inline bool RoundedDoubleBits(long double value, std::uint64_t& bits) {
  const double nearest = static_cast<double>(value);
  std::uint64_t raw;
  std::memcpy(&raw, &nearest, sizeof raw);
  const std::uint64_t exponent = (raw >> 52) & 0x7FF;
  // Unrounded exponents min .. max − 1 stay in range after a carry; min − 1
  // (which may carry into range) and max (which may carry out) go slow.
  if (exponent - kMinDoubleExponent >
      kMaxDoubleExponent - 1 - kMinDoubleExponent) [[unlikely]] {
    if (exponent < kMinDoubleExponent - 1) {
      bits = 0;  // zero or below the range (also what rounding up could reach)
      return true;
    }
    return false;
  }
  if ((raw & kDroppedBits) == kHalfUnit &&
      static_cast<long double>(nearest) != value) [[unlikely]] {
    return false;
  }
  bits = (raw + kHalfUnit) & ~kDroppedBits;
  return true;
}

inline long double FromDoubleBits(std::uint64_t bits) {
  double number;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

}  // namespace detail

/// Rounds an extended value to the nearest Real6 and returns it, still in
/// extended precision: the same value LoadReal6(StoreReal6(value)) gives.
/// Magnitudes below 2^−128 give 0 without fault; above kMaxReal6 (after
/// rounding) raise ArithmeticFault 205, a NaN raises 207.
inline long double RoundToReal6(long double value) {
  std::uint64_t bits;
  if (!detail::RoundedDoubleBits(value, bits)) [[unlikely]] {
    return detail::RoundToReal6Slow(value);
  }
  return detail::FromDoubleBits(bits);
}

/// RoundToReal6 with the result as a double, which holds every Real6 value
/// exactly and moves between registers and memory more cheaply than an
/// extended value.
inline double RoundToReal6Double(long double value) {
  std::uint64_t bits;
  if (!detail::RoundedDoubleBits(value, bits)) [[unlikely]] {
    return static_cast<double>(detail::RoundToReal6Slow(value));
  }
  double number;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

/// Stores an extended value as a Real6 with the rounding of RoundToReal6.
inline Real6 StoreReal6(long double value) {
  std::uint64_t bits;
  if (!detail::RoundedDoubleBits(value, bits)) [[unlikely]] {
    return detail::StoreReal6Slow(value);
  }
  // Bytes 0..5 little-endian in one word; 0 stays all zero.
  const std::uint64_t exponent = (bits >> 52) & 0x7FF;
  const std::uint64_t packed =
      bits == 0 ? 0
                : (exponent - detail::kMinDoubleExponent + 1) |
                      (((bits >> 13) & ((std::uint64_t{1} << 39) - 1)) << 8) |
                      ((bits >> 63) << 47);
  Real6 number;
  std::memcpy(number.bytes.data(), &packed, number.bytes.size());
  return number;
}

/// Loads a Real6 into extended precision; always exact.
inline long double LoadReal6(const Real6& number) {
  std::uint64_t packed = 0;
  std::memcpy(&packed, number.bytes.data(), number.bytes.size());
  const std::uint64_t exponent = packed & 0xFF;
  if (exponent == 0) {
    return 0.0L;
  }
  const std::uint64_t bits =
      ((packed >> 47) << 63) |
      ((exponent + detail::kMinDoubleExponent - 1) << 52) |
      (((packed >> 8) & ((std::uint64_t{1} << 39) - 1)) << 13);
  return detail::FromDoubleBits(bits);
}

/// Builds a Real6 from its six bytes, as stored in memory.
inline Real6 Real6FromBytes(std::uint8_t b0,
                            std::uint8_t b1,
                            std::uint8_t b2,
                            std::uint8_t b3,
                            std::uint8_t b4,
                            std::uint8_t b5) {
  return Real6{{b0, b1, b2, b3, b4, b5}};
}

}  // namespace real
