#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "real/arithmetic_fault.h"

namespace real {

// All arithmetic runs in x87 extended precision; the bit tricks below rely on
// its layout (64-bit significand with an explicit integer bit).
static_assert(LDBL_MANT_DIG == 64, "dglplot needs x87 80-bit long double");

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

struct X87Bits {
  std::uint64_t mantissa;
  std::uint16_t sign_exponent;
};

inline X87Bits ToBits(long double value) {
  X87Bits bits;
  std::memcpy(&bits.mantissa, &value, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&value) + 8,
              2);
  return bits;
}

inline long double FromBits(std::uint64_t mantissa,
                            std::uint16_t sign_exponent) {
  long double value = 0.0L;
  std::memcpy(&value, &mantissa, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_exponent, 2);
  return value;
}

// Extended-precision biased exponents of the smallest and largest Real6.
inline constexpr int kMinExtendedExponent = 16383 - 128;
inline constexpr int kMaxExtendedExponent = 16383 + 126;

// The significand rounded to 40 bits, as an integer in [2^39, 2^40]: the first
// dropped bit decides, so halves go away from zero; 2^40 means the rounding
// carried into the exponent. Raises 205 for an infinity and 207 for a NaN.
inline std::uint64_t RoundedSignificand(const X87Bits& bits) {
  if ((bits.sign_exponent & 0x7FFF) == 0x7FFF) [[unlikely]] {
    RaiseFault((bits.mantissa << 1) == 0 ? kFaultOverflow
                                         : kFaultInvalidOperation);
  }
  return (bits.mantissa >> 24) + ((bits.mantissa >> 23) & 1);
}

// Biased exponent of the rounded value (one more after a carry).
inline int RoundedExponent(const X87Bits& bits, std::uint64_t significand) {
  return (bits.sign_exponent & 0x7FFF) + static_cast<int>(significand >> 40);
}

// 2^(e − 16383 − 39) for the biased exponents e = kMinExtendedExponent − 1
// .. kMaxExtendedExponent + 1, index e − kMinExtendedExponent + 1: the scale
// of a 40-bit integer significand. Building the result by one exact FPU
// product avoids assembling an 80-bit value in memory, which stalls store
// forwarding.
struct Pow2Table {
  long double scale[kMaxExtendedExponent - kMinExtendedExponent + 3];
};
constexpr Pow2Table MakePow2Table() {
  Pow2Table table{};
  long double power = 1.0L;
  for (int i = 0; i < 16383 + 39 - (kMinExtendedExponent - 1); ++i) {
    power /= 2;  // exact
  }
  for (long double& scale : table.scale) {
    scale = power;
    power *= 2;
  }
  return table;
}
inline constexpr Pow2Table kPow2Table = MakePow2Table();

}  // namespace detail

/// Rounds an extended value to the nearest Real6 and returns it, still in
/// extended precision: the same value LoadReal6(StoreReal6(value)) gives.
/// Magnitudes below 2^−128 give 0 without fault; above kMaxReal6 (after
/// rounding) raise ArithmeticFault 205.
inline long double RoundToReal6(long double value) {
  const detail::X87Bits bits = detail::ToBits(value);
  const std::uint64_t significand = detail::RoundedSignificand(bits);
  const int exponent = detail::RoundedExponent(bits, significand);
  if (exponent < detail::kMinExtendedExponent) {
    return 0.0L;
  }
  if (exponent > detail::kMaxExtendedExponent) [[unlikely]] {
    RaiseFault(kFaultOverflow);
  }
  const auto magnitude = static_cast<std::int64_t>(significand);
  // Both factors are exact and so is the product (40 bits, in range).
  return static_cast<long double>((bits.sign_exponent & 0x8000) ? -magnitude
                                                                : magnitude) *
         detail::kPow2Table.scale[(bits.sign_exponent & 0x7FFF) -
                                  detail::kMinExtendedExponent + 1];
}

/// Stores an extended value as a Real6 with the rounding of RoundToReal6.
inline Real6 StoreReal6(long double value) {
  const detail::X87Bits bits = detail::ToBits(value);
  const std::uint64_t significand = detail::RoundedSignificand(bits);
  const int exponent = detail::RoundedExponent(bits, significand);
  if (exponent > detail::kMaxExtendedExponent) [[unlikely]] {
    RaiseFault(kFaultOverflow);
  }
  // Bytes 0..5 little-endian in one word; below the range all of it is 0
  // (masked rather than branched on, which keeps the loop straight).
  const std::uint64_t in_range =
      std::uint64_t{0} -
      static_cast<std::uint64_t>(exponent >= detail::kMinExtendedExponent);
  const std::uint64_t packed =
      (static_cast<std::uint64_t>(exponent - detail::kMinExtendedExponent + 1) |
       ((significand & ((std::uint64_t{1} << 39) - 1)) << 8) |
       (static_cast<std::uint64_t>(bits.sign_exponent & 0x8000) << 32)) &
      in_range;
  return Real6{{static_cast<std::uint8_t>(packed),
                static_cast<std::uint8_t>(packed >> 8),
                static_cast<std::uint8_t>(packed >> 16),
                static_cast<std::uint8_t>(packed >> 24),
                static_cast<std::uint8_t>(packed >> 32),
                static_cast<std::uint8_t>(packed >> 40)}};
}

/// Loads a Real6 into extended precision; always exact.
inline long double LoadReal6(const Real6& number) {
  if (number.bytes[0] == 0) {
    return 0.0L;
  }
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) {
    fraction = (fraction << 8) | number.bytes[i];
  }
  fraction &= (std::uint64_t{1} << 39) - 1;
  std::uint64_t mantissa = (std::uint64_t{1} << 63) | (fraction << 24);
  int exponent = number.bytes[0] + detail::kMinExtendedExponent - 1;
  std::uint16_t sign = (number.bytes[5] & 0x80) ? 0x8000 : 0;
  return detail::FromBits(mantissa,
                          static_cast<std::uint16_t>(sign | exponent));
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
