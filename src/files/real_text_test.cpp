/*
 * Checks ShortRealText in both directions: a table pins the exact text for chosen values, and a
 * seeded random sweep checks that StrToReal turns the text back into an equal Real6. Both tests
 * build their number with StoreReal6 and share one helper for the way back, which also reports a
 * text that StrToReal refuses.
 */
#include "files/real_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "real/conversion.h"
#include "real/real6.h"

namespace files {
namespace {

real::Real6 Read(const std::string& text) {
  real::Real6 number;
  real::ConvStatus status;
  real::StrToReal(text, number, status);
  EXPECT_TRUE(status.conv_ok) << text;
  return number;
}

TEST(ShortRealTextTest, WritesTheShortestTextThatReadsBack) {
  struct Row {
    long double value;
    const char* text;
  };
  // The rows straddle the change of notation: 0.0001 keeps its point while 0.00001 becomes 1E-5,
  // and 1E10 is the first power of ten past the fixed form.
  const Row rows[] = {
      {0, "0"},
      {20, "20"},
      {-8, "-8"},
      {0.5L, "0.5"},
      {-0.5L, "-0.5"},
      {1e-9L, "1E-9"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {123456789, "123456789"},
      {1e10L, "1E10"},
      {-2.5e20L, "-2.5E20"},
      {0.3718L, "0.3718"},
      {3.14159265358979L, "3.14159265359"},
      {real::kMaxReal6, "1.701411834603E38"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const real::Real6 number = real::StoreReal6(row.value);
    EXPECT_EQ(ShortRealText(number), row.text);
    EXPECT_EQ(Read(ShortRealText(number)), number);
  }
}

// Every bit pattern the program makes reads back to itself: random
// exponents and fractions over the whole range, both signs.
TEST(ShortRealTextTest, EveryReal6ReadsBackToTheSameBytes) {
  std::mt19937_64 random(20261214);
  for (int i = 0; i < 20000; ++i) {
    // The shift leaves 40 random bits; divided by 2^40 they put the fraction in [1, 2).
    const long double fraction =
        1.0L + static_cast<long double>(random() >> 24) / 1099511627776.0L;
    const int exponent = static_cast<int>(random() % 253) - 128;
    const long double value =
        std::ldexp(fraction, exponent) * ((random() & 1) ? -1 : 1);
    const real::Real6 number = real::StoreReal6(value);
    const std::string text = ShortRealText(number);
    ASSERT_EQ(Read(text), number) << text;
    // 19 bytes hold a sign, 13 digits, a point and an exponent such as E-38.
    ASSERT_LE(text.size(), 19u) << text;
  }
  const real::Real6 smallest = real::StoreReal6(std::ldexp(1.0L, -128));
  EXPECT_EQ(Read(ShortRealText(smallest)), smallest);
}

}  // namespace
}  // namespace files
