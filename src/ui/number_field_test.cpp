#include "ui/number_field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "real/conversion.h"
#include "real/real6.h"

namespace ui {
namespace {

long double Stored(long double value) {
  return real::RoundToReal6(value);
}

TEST(NumberFieldTextTest, KeepsTheFixedPointTextWhereItTellsTheValue) {
  struct Row {
    long double value;
    int decimals;
    int width;
    const char* expected;
  };
  const Row rows[] = {
      {-8, 4, 8, " -8.0000"},
      {0, 4, 8, "  0.0000"},
      {0, 10, 11, "0.0000000000"},
      {Stored(0.3718152281508080L), 4, 8, "  0.3718"},
      {Stored(1E-9L), 10, 11, "0.0000000010"},
      {1234567.25L, 4, 8, "1234567.2500"},
      {-1234567.25L, 4, 8, "-1234567.250"},
      // Twelve integer digits fill the field; the cut takes decimals only.
      {123456789012.0L, 4, 8, "123456789012"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(NumberFieldText(row.value, row.decimals, row.width),
              row.expected);
  }
}

// Where the fixed-point text would cut the magnitude away or show a
// non-zero value as zeros, the field holds a short exponent form that reads
// back as nearly the same value.
TEST(NumberFieldTextTest, UsesAnExponentFormWhereFixedPointMisleads) {
  struct Row {
    long double value;
    int decimals;
    int width;
    const char* expected;
  };
  const Row rows[] = {
      {Stored(1E37L), 4, 8, "    1E37"},
      {Stored(-1E37L), 4, 8, "   -1E37"},
      {Stored(1E-11L), 10, 11, "      1E-11"},
      {Stored(4E-5L), 4, 8, "    4E-5"},
      {Stored(-1E-5L), 4, 8, "   -1E-5"},
      {Stored(1234567890123.0L), 4, 8, "1.2345679E12"},
      {Stored(2.5E-12L), 10, 11, "    2.5E-12"},
      {real::kMaxReal6, 4, 8, "1.7014118E38"},
      {Stored(-3.0E-39L), 10, 11, "     -3E-39"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    const std::string text =
        NumberFieldText(row.value, row.decimals, row.width);
    EXPECT_EQ(text, row.expected);
    EXPECT_LE(text.size(), 12u);
    real::Real6 back{};
    real::ConvStatus status;
    real::StrToReal(text, back, status);
    EXPECT_TRUE(status.conv_ok);
    EXPECT_NEAR(static_cast<double>(real::LoadReal6(back) / row.value), 1.0,
                1E-6);
  }
}

}  // namespace
}  // namespace ui
