#include "real/conversion.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace real {
namespace {

TEST(ScanRealTest, AcceptsNumbersAndStopsWhereTheTextGoesWrong) {
  struct Row {
    std::string text;
    int stop;
    long double value;
  };
  const Row rows[] = {
      {" -8.0000", 0, -8.0L},
      {" -8.0000 ", 9, 0.0L},  // trailing blank
      {"-8.0000 ", 8, 0.0L},
      {"1,5", 2, 0.0L},  // decimal comma
      {"", 1, 0.0L},
      {"   ", 4, 0.0L},
      {"+", 2, 0.0L},
      {"-", 2, 0.0L},
      {".", 0, 0.0L},
      {"5", 0, 5.0L},
      {"5.", 0, 5.0L},
      {".5", 0, 0.5L},
      {"+0.25", 0, 0.25L},
      {"0.1", 0, 0.1L},
      {"123.456", 0, 123.456L},
      {"1.5e3", 0, 1500.0L},
      {"15E-1", 0, 1.5L},
      {"2E", 3, 0.0L},   // ends right after the letter
      {"2e+", 4, 0.0L},  // ends right after its sign
      {"2Ex", 3, 0.0L},  // no exponent digit: exponent 0, x is left over
      {"2E-x", 4, 0.0L},
      {"2E5x", 4, 0.0L},
      {"E5", 1, 0.0L},
      {"x", 1, 0.0L},
      {"1..2", 3, 0.0L},
      {"--1", 2, 0.0L},
      {" 1", 0, 1.0L},
      {"\t1", 1, 0.0L},     // only the blank is skipped
      {"1E4999", 7, 0.0L},  // exponent beyond 4998: behind its digits
      {"1E-50000", 9, 0.0L},
      {"1E5000x", 7, 0.0L},
      {"1E4998", 7, 0.0L},  // overflows the extended range
      {"0E4998", 0, 0.0L},
      {"1E-4998", 0, 0.0L},  // far below: 0
      {"1E100", 0, 1e100L},
      {"1E1000", 0, 1e1000L},
      {"1E4932", 0, 1e4932L},
      {"0.01E4934", 0, 1e4932L},
      {"1E37", 0, 1e37L},
      {"1E-9", 0, 1e-9L},
      {"0.001", 0, 0.001L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.text + "\"");
    const ScanResult scan = ScanReal(row.text);
    EXPECT_EQ(scan.stop, row.stop);
    if (row.stop == 0) {
      EXPECT_EQ(scan.value, row.value);
    }
  }
}

TEST(ScanRealTest, DividesByThePowerOfTenOfTheFractionDigits) {
  // 20 digits: the running value is rounded after each step, and the power
  // of ten (10^20, exact) divides once at the end.
  const ScanResult scan = ScanReal("1.2345678901234567891");
  long double expected = 0.0L;
  for (char c : std::string("12345678901234567891")) {
    expected = expected * 10.0L + (c - '0');
  }
  expected /= 1e19L;
  EXPECT_EQ(scan.stop, 0);
  EXPECT_EQ(scan.value, expected);
}

TEST(StrToRealTest, StoresAsReal6OrFailsWithZero) {
  struct Row {
    std::string text;
    int conv_code;
    long double value;
  };
  const Row rows[] = {
      {" -8.0000", 0, -8.0L},
      {" -8.0000 ", 9, 0.0L},
      {"1,5", 2, 0.0L},
      {"", 1, 0.0L},
      {".", 0, 0.0L},
      {"1e-50", 0, 0.0L},  // below the smallest Real6: 0 without failure
      {"1E100", 6, 0.0L},  // beyond the largest Real6: a failure, no fault
      {"-1E39", 6, 0.0L},
      {"1.7E38", 0, RoundToReal6(1.7e38L)},
      {"1.71E38", 8, 0.0L},
      {"1E4998", 7, 0.0L},
      {"0.2", 0, RoundToReal6(0.2L)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.text + "\"");
    Real6 result = StoreReal6(42.0L);
    ConvStatus status;
    StrToReal(row.text, result, status);
    EXPECT_EQ(status.conv_code, row.conv_code);
    EXPECT_EQ(status.conv_ok, row.conv_code == 0);
    EXPECT_EQ(LoadReal6(result), row.value);
  }
}

TEST(StrToRealTest, AccuracyDefaultHasItsKnownBytes) {
  Real6 result;
  ConvStatus status;
  StrToReal("1E-9", result, status);
  EXPECT_EQ(result, Real6FromBytes(0x63, 0x37, 0x41, 0x5F, 0x70, 0x09));
  // The store's round-away of 10^37 gives the value shown in the number
  // texts: 9.99999999999724758E36.
  StrToReal("1E37", result, status);
  EXPECT_EQ(LoadReal6(result), 9999999999997247579694765916372860928.0L);
}

TEST(StrToRealTest, ReachesTheEdgesOfTheReal6Range) {
  Real6 result;
  ConvStatus status;
  StrToReal("1.70141183460314E38", result, status);  // rounds to the largest
  EXPECT_EQ(status.conv_code, 0);
  EXPECT_EQ(LoadReal6(result), kMaxReal6);
  StrToReal("2.9387358770557E-39", result, status);  // rounds to 2^-128
  EXPECT_EQ(status.conv_code, 0);
  EXPECT_EQ(LoadReal6(result), std::ldexp(1.0L, -128));
  EXPECT_TRUE(status.conv_ok);
  StrToReal("1.7014118346040E38", result, status);  // rounds beyond it
  EXPECT_EQ(status.conv_code, 19);
  EXPECT_FALSE(status.conv_ok);
}

TEST(StrToRealTest, ConvOkStaysClearedAfterAFailure) {
  ConvStatus status;
  Real6 a, b, c;
  StrToReal("1", a, status);
  EXPECT_TRUE(status.conv_ok);
  StrToReal("1,5", b, status);
  StrToReal("2", c, status);
  EXPECT_EQ(status.conv_code, 0);
  EXPECT_FALSE(status.conv_ok);
  std::int32_t i = 0;
  status.conv_ok = true;
  StrToInt("x", i, status);
  StrToInt("3", i, status);
  EXPECT_FALSE(status.conv_ok);
  EXPECT_EQ(i, 3);
}

TEST(NearestDoubleTest, IsTheTextsBinary64) {
  const struct Row {
    const char* text;
    std::optional<double> expected;
  } rows[] = {
      {"0.1234567890123456", 0.1234567890123456},
      {"6.283185307179586", 6.283185307179586},
      {"  +1.234567890123456e-9", 1.234567890123456e-9},
      {"-0.1", -0.1},
      {"5.", 5.0},
      {".5", 0.5},
      {".", 0.0},
      {"2E", std::nullopt},
      {"1e-400", 0.0},
      {"1e400", std::nullopt},
      {"1,5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(NearestDouble(row.text), row.expected);
  }
}

TEST(StrToIntTest, ConvertsOrStops) {
  struct Row {
    std::string text;
    int conv_code;
    std::int32_t value;
  };
  const Row rows[] = {
      {"12", 0, 12},
      {"  -0002", 0, -2},
      {"+7", 0, 7},
      {"2147483647", 0, 2147483647},
      {"-2147483648", 0, -2147483647 - 1},
      {"2147483648", 10, 0},
      {"-2147483649", 11, 0},
      {"", 1, 0},
      {"-", 2, 0},
      {"1.0", 2, 0},
      {"1 ", 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + row.text + "\"");
    std::int32_t result = 99;
    ConvStatus status;
    StrToInt(row.text, result, status);
    EXPECT_EQ(status.conv_code, row.conv_code);
    EXPECT_EQ(status.conv_ok, row.conv_code == 0);
    EXPECT_EQ(result, row.value);
  }
}

}  // namespace
}  // namespace real
