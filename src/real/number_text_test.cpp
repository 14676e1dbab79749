/*
 * Checks the number formatters against literal texts and values, so one changed digit, blank or
 * sign fails. Many inputs pass through a Real6 first, by rounding or by parsing, because its
 * storage error shows in the last digits. SCOPED_TRACE names the table row that failed.
 */
#include "real/number_text.h"

#include <cmath>

#include <gtest/gtest.h>

#include "real/conversion.h"
#include "real/real6.h"

namespace real {
namespace {

// Returned in extended precision, so the expected texts show the stored error: 0.2 prints as
// 2.00000000000045E-0001.
long double AsReal6(long double value) {
  return RoundToReal6(value);
}

// The status is not checked: a text that fails to convert yields 0 here.
long double Parsed(const char* text) {
  Real6 number;
  ConvStatus status;
  StrToReal(text, number, status);
  return LoadReal6(number);
}

TEST(DecimalDoubleTest, GivesTheNumberAsTyped) {
  // Exact equality holds because each value has at most 15 digits, so the typed decimal is found
  // and read back as the same double.
  for (double typed : {0.2, 1e-9, 2.6666666667, -3.14159265, 28.0, 0.0, 1e-30,
                       6.02214076e23}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(DecimalDouble(StoreReal6(typed)), typed);
  }
  // A value with more digits than a Real6 holds comes back as the Real6's
  // shortest decimal, which stores to the same Real6.
  const Real6 third = StoreReal6(1.0L / 3.0L);
  EXPECT_EQ(StoreReal6(DecimalDouble(third)), third);
}

TEST(ExponentTextTest, FormatsFifteenDigitsOfTheExactValue) {
  struct Row {
    long double value;
    const char* expected;
  };
  const Row rows[] = {
      {0.0L, " 0.00000000000000E+0000"},
      {-8.0L, "-8.00000000000000E+0000"},
      {AsReal6(std::exp(std::sin(-8.0L))), " 3.71815228150808E-0001"},
      {AsReal6(1e-9L), " 1.00000000000050E-0009"},
      {AsReal6(0.2L), " 2.00000000000045E-0001"},
      {AsReal6(-0.2L), "-2.00000000000045E-0001"},
      {AsReal6(10 * Parsed("0.0001")), " 9.99999999999446E-0004"},
      {123456.5L, " 1.23456500000000E+0005"},
      {kMaxReal6, " 1.70141183460314E+0038"},
      {std::ldexp(1.0L, -128), " 2.93873587705572E-0039"},
      // Digits 16..19 are 4996: 18 digits give ...500, which then rounds up.
      {1.000000000000004996L, " 1.00000000000001E+0000"},
      {1.000000000000004994L, " 1.00000000000000E+0000"},
      // All nines carry into the exponent.
      {0.99999999999999996L, " 1.00000000000000E+0000"},
      {-99999.9999999999996L, "-1.00000000000000E+0005"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(ExponentText(row.value), row.expected);
  }
}

TEST(FixedTextTest, RoundsHalvesAwayFromZeroAndPadsLeft) {
  struct Row {
    long double value;
    int decimals;
    int width;
    const char* expected;
  };
  // Binary-exact ties such as 0.0625 tell the rounding rules apart: half-to-even would give 0.062.
  // For 9.9996 the carry moves the point, so the digits must be refilled to keep three decimals.
  const Row rows[] = {
      {-8.0L, 4, 8, " -8.0000"},
      {0.0L, 4, 8, "  0.0000"},
      {-0.0L, 4, 8, "  0.0000"},
      {AsReal6(0.371815L), 4, 8, "  0.3718"},
      {AsReal6(1e-9L), 10, 11, "0.0000000010"},
      {1234567.25L, 4, 8, "1234567.2500"},
      {-1234567.25L, 4, 8, "-1234567.2500"},
      {1.5L, 3, 8, "   1.500"},
      {-12.25L, 3, 8, " -12.250"},
      {123456.5L, 3, 8, "123456.500"},
      {AsReal6(2.0006L), 3, 8, "   2.001"},
      {0.125L, 2, 0, "0.13"},
      {-0.125L, 2, 0, "-0.13"},
      {2.5L, 0, 3, "  3"},
      {9.9996L, 3, 8, "  10.000"},
      {0.0004L, 3, 0, "0.000"},
      {-0.0004L, 3, 0, "-0.000"},
      {0.9996L, 3, 0, "1.000"},
      {0.0625L, 3, 0, "0.063"},
      {-0.0625L, 3, 0, "-0.063"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(FixedText(row.value, row.decimals, row.width), row.expected);
  }
}

TEST(FixedTextTest, UsesTheLongExponentFormFrom1E36) {
  const long double ten_to_37 = Parsed("1E37");
  EXPECT_EQ(FixedText(ten_to_37, 4, 8), " 9.99999999999724758E+0036");
  EXPECT_EQ(FixedText(-ten_to_37, 3, 8), "-9.99999999999724758E+0036");
  // The long form has 26 characters, its blank sign position included, so width 30 adds four more
  // blanks.
  EXPECT_EQ(FixedText(kMaxReal6, 4, 30), "     1.70141183460314489E+0038");
  // The Real6 values on either side of 10^36.
  const long double below = Parsed("1E36");
  ASSERT_LT(below, 1e36L);
  // Real6 values are 2^80 apart here; `below` × 2^-39 is about 1.5 such steps, so the sum rounds
  // two steps up, past 10^36.
  const long double above = RoundToReal6(below + std::ldexp(below, -39));
  EXPECT_EQ(FixedText(above, 0, 0), " 1.00000000000238439E+0036");
  EXPECT_EQ(FixedText(below, 1, 0), "999999999999966543133399517472227328.0");
}

}  // namespace
}  // namespace real
