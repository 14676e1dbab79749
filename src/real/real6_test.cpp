/*
 * Checks Real6 conversions against hand-worked values: the byte layout, rounding at the first
 * dropped bit, both ends of the range, and the faults. Values go through StoreReal6 and back
 * through LoadReal6, or directly through RoundToReal6, and the two routes must agree. Faults are
 * observed through RunWithRecoveryPoint, which turns an ArithmeticFault into a returned kind; the
 * last test covers that wrapper itself.
 */
#include "real/real6.h"

#include <cmath>

#include <gtest/gtest.h>

#include "real/recovery_point.h"

namespace real {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

TEST(Real6Test, LayoutMatchesTheStoredFormat) {
  struct Row {
    long double value;
    Bytes bytes;
  };
  // For example, -2.5 is -1.25 × 2^1: the exponent byte is 129 + 1 = 130, the fraction .25 sets
  // 0x20 in the last byte, and the sign adds 0x80, giving 160.
  const Row rows[] = {
      {-2.5L, {130, 0, 0, 0, 0, 160}},
      {1.0L, {129, 0, 0, 0, 0, 0}},
      {0.5L, {128, 0, 0, 0, 0, 0}},
      {0.0L, {0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0}},
      {1e-9L, {0x63, 0x37, 0x41, 0x5F, 0x70, 0x09}},
      {kMaxReal6, {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {std::ldexp(1.0L, -128), {1, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.value));
    EXPECT_EQ(StoreReal6(row.value).bytes, row.bytes);
    if (row.value != 0.0L) {
      // The comparison is with the rounded value because 1e-9 has no exact 40-bit form.
      EXPECT_EQ(LoadReal6(Real6{row.bytes}), RoundToReal6(row.value));
    }
  }
}

TEST(Real6Test, StoreRoundsOnTheFirstDroppedBit) {
  const long double ulp = std::ldexp(1.0L, -39);  // last kept bit of 1.x
  struct Row {
    long double value;
    long double expected;
  };
  // The row just below the tie becomes exactly a tie when converted to double, so it must take the
  // slow path to give 1.0. The last row starts below 2^-128 and reaches the range only through its
  // carry.
  const Row rows[] = {
      {1.0L + ulp / 2, 1.0L + ulp},                    // tie rounds up
      {-(1.0L + ulp / 2), -(1.0L + ulp)},              // away from zero
      {1.0L + ulp / 2 - std::ldexp(1.0L, -63), 1.0L},  // just below tie
      {2.0L - ulp / 2, 2.0L},                          // carry into exponent
      {1.0L + ulp / 4 + ulp / 2, 1.0L + ulp},
      {std::ldexp(1.0L, -129), 0.0L},  // underflow to 0
      {std::ldexp(1.0L, -200), 0.0L},
      {std::ldexp(2.0L - ulp / 2, -129), std::ldexp(1.0L, -128)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.value));
    EXPECT_EQ(RoundToReal6(row.value), row.expected);
    EXPECT_EQ(LoadReal6(StoreReal6(row.value)), row.expected);
  }
}

TEST(Real6Test, OverflowRaisesFault205) {
  const long double ulp = std::ldexp(1.0L, -39);
  // The first value has the largest valid exponent, 126, and overflows only because rounding
  // carries it to 2^127.
  const long double too_big[] = {
      std::ldexp(2.0L - ulp / 2, 126),  // rounds up past the largest
      std::ldexp(1.0L, 127), -std::ldexp(1.0L, 127), 1e100L, HUGE_VALL};
  for (long double value : too_big) {
    SCOPED_TRACE(static_cast<double>(value));
    EXPECT_EQ(RunWithRecoveryPoint([&] { StoreReal6(value); }),
              Fault::Overflow);
    EXPECT_EQ(RunWithRecoveryPoint([&] { RoundToReal6(value); }),
              Fault::Overflow);
  }
  EXPECT_EQ(RunWithRecoveryPoint([] { RoundToReal6(NAN); }),
            Fault::InvalidOperation);
  // At 2^126 the last kept bit is worth 2^87, so an excess of 2^80 is under half a unit and is
  // rounded away.
  EXPECT_EQ(LoadReal6(StoreReal6(kMaxReal6 + std::ldexp(1.0L, 80))), kMaxReal6);
}

TEST(Real6Test, LoadIgnoresMantissaWhenExponentIsZero) {
  // The fraction bytes and the sign bit are set here, yet a zero exponent byte alone decides the
  // result.
  EXPECT_EQ(LoadReal6(Real6FromBytes(0, 1, 2, 3, 4, 0x85)), 0.0L);
}

TEST(RecoveryPointTest, ReturnsTheFaultAndCatchesAgainWithoutRollback) {
  int written = 0;
  EXPECT_EQ(RunWithRecoveryPoint([&] { written = 1; }), std::nullopt);
  EXPECT_EQ(RunWithRecoveryPoint([&] {
              written = 2;
              ReturnToRecoveryPoint(Fault::DivisionByZero);
            }),
            Fault::DivisionByZero);
  EXPECT_EQ(written, 2);  // nothing is rolled back
  // A fault after an earlier caught one must be caught too; 1e300 fits a double but not a Real6.
  EXPECT_EQ(RunWithRecoveryPoint([] { StoreReal6(1e300L); }), Fault::Overflow);
  EXPECT_THROW(RunWithRecoveryPoint([] { throw std::runtime_error("x"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace real
