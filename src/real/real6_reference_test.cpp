// Cross-checks RoundToReal6, StoreReal6 and LoadReal6 against a reference:
// the straightforward bit-level routines the program started with, kept
// here unchanged. Millions of extended bit patterns aimed at the places
// where a fast rounding goes wrong: ties, carries into the exponent, the
// edges of the Real6 range, underflow, overflow, denormals, infinities and
// NaNs. Results are compared bit for bit, faults by their code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "real/real6.h"
#include "real/recovery_point.h"

namespace real {
namespace {

namespace reference {

// Verbatim copy of the first (memory-based) Real6 routines.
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
    RaiseFault((bits.mantissa << 1) == 0 ? Fault::Overflow
                                         : Fault::InvalidOperation);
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
    RaiseFault(Fault::Overflow);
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
    RaiseFault(Fault::Overflow);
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

using detail::FromBits;
using detail::kMaxExtendedExponent;
using detail::kMinExtendedExponent;
using detail::ToBits;
using detail::X87Bits;

}  // namespace reference

// The ten significant bytes of an extended value, or the fault.
struct Outcome {
  std::optional<Fault> fault;
  std::uint64_t mantissa = 0;
  std::uint16_t sign_exponent = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Round>
Outcome OutcomeOf(Round&& round) {
  Outcome outcome;
  outcome.fault = RunWithRecoveryPoint([&] {
    const reference::X87Bits bits = reference::ToBits(round());
    outcome.mantissa = bits.mantissa;
    outcome.sign_exponent = bits.sign_exponent;
  });
  return outcome;
}

// The fault's number for a failure message, 0 for none.
int NumberOf(const std::optional<Fault>& fault) {
  return fault ? FaultNumber(*fault) : 0;
}

template <typename Store>
std::pair<std::optional<Fault>, Real6> StoredOf(Store&& store) {
  Real6 number;
  const std::optional<Fault> fault =
      RunWithRecoveryPoint([&] { number = store(); });
  return {fault, number};
}

class Random {
 public:
  std::uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    return z ^ (z >> 33);
  }

 private:
  std::uint64_t state_ = 20020202;
};

// An extended bit pattern that arithmetic can produce (no unnormals).
long double ExtendedValue(Random& random) {
  const std::uint64_t pick = random.Next();
  std::uint64_t mantissa = random.Next() | (std::uint64_t{1} << 63);
  // The 24 dropped bits: random, or on and around a tie, or all ones.
  constexpr std::uint64_t kLow = (std::uint64_t{1} << 24) - 1;
  static constexpr std::uint64_t kDropped[] = {
      0x800000, 0x7FFFFF, 0x800001, 0, 0xFFFFFF, 1, 0x400000, 0xC00000};
  switch (pick % 4) {
    case 0:
      break;
    case 1:
      mantissa = (mantissa & ~kLow) | kDropped[(pick >> 8) % 8];
      break;
    case 2:
      // Bits 11..23 decide a rounding through double: ties and near-ties
      // there with random low bits.
      mantissa = (mantissa & ~kLow) | (kDropped[(pick >> 8) % 8] & ~0x7FFull) |
                 (mantissa & 0x7FF);
      break;
    default:
      // Kept bits all ones: the rounding carries into the exponent.
      mantissa |= ~kLow;
      mantissa = (mantissa & ~kLow) | kDropped[(pick >> 8) % 8];
      break;
  }
  int exponent;
  const int near = static_cast<int>((pick >> 16) % 5) - 2;
  switch ((pick >> 24) % 10) {
    case 0:
      exponent = reference::kMinExtendedExponent + near;
      break;
    case 1:
      exponent = reference::kMaxExtendedExponent + near;
      break;
    case 2:
      exponent = static_cast<int>((pick >> 32) % 0x7FFF);  // anywhere
      break;
    case 3:
      exponent = 16383 - 1022 + near;  // double's smallest normal
      break;
    case 4:
      exponent = 16383 + 1023 + near;  // double's largest
      break;
    case 5:
      if ((pick >> 32) % 4 == 0) {
        // Zero, a denormal, infinity or NaN.
        static constexpr std::uint64_t kSpecial[] = {
            0, 1, std::uint64_t{1} << 62, std::uint64_t{1} << 63,
            (std::uint64_t{3} << 62) | 5};
        const int which = static_cast<int>((pick >> 40) % 5);
        exponent = which < 3 ? 0 : 0x7FFF;
        mantissa = kSpecial[which];
        break;
      }
      [[fallthrough]];
    default:
      exponent = 16383 + static_cast<int>((pick >> 32) % 280) - 140;
      break;
  }
  const std::uint16_t sign = (pick >> 63) ? 0x8000 : 0;
  return reference::FromBits(mantissa,
                             static_cast<std::uint16_t>(sign | exponent));
}

TEST(Real6ReferenceTest, RoundAndStoreMatchTheReferenceBitForBit) {
  Random random;
  for (int i = 0; i < 1000000; ++i) {
    const long double value = ExtendedValue(random);
    const Outcome expected =
        OutcomeOf([&] { return reference::RoundToReal6(value); });
    const Outcome actual = OutcomeOf([&] { return RoundToReal6(value); });
    const auto expected_stored =
        StoredOf([&] { return reference::StoreReal6(value); });
    const auto actual_stored = StoredOf([&] { return StoreReal6(value); });
    if (!(actual == expected) || actual_stored != expected_stored) {
      const reference::X87Bits bits = reference::ToBits(value);
      ADD_FAILURE() << std::hex << "value " << bits.sign_exponent << ":"
                    << bits.mantissa << " rounds to " << actual.sign_exponent
                    << ":" << actual.mantissa << " fault " << std::dec
                    << NumberOf(actual.fault) << ", expected " << std::hex
                    << expected.sign_exponent << ":" << expected.mantissa
                    << " fault " << std::dec << NumberOf(expected.fault)
                    << "; store fault " << NumberOf(actual_stored.first)
                    << " expected " << NumberOf(expected_stored.first);
      return;
    }
  }
}

TEST(Real6ReferenceTest, LoadMatchesTheReferenceBitForBit) {
  Random random;
  for (int i = 0; i < 250000; ++i) {
    const std::uint64_t bits = random.Next();
    Real6 number;
    for (int b = 0; b < 6; ++b) {
      number.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    if (i % 16 == 0) {
      number.bytes[0] = static_cast<std::uint8_t>(i % 32 < 16 ? 0 : 255);
    }
    const Outcome expected =
        OutcomeOf([&] { return reference::LoadReal6(number); });
    const Outcome actual = OutcomeOf([&] { return LoadReal6(number); });
    ASSERT_EQ(actual, expected) << std::hex << bits;
  }
}

}  // namespace
}  // namespace real
