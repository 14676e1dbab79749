#include "app/calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct KeyRow {
  std::string keys;
  std::string display;
};

TEST(CalculatorTest, KeySequencesGiveDisplays) {
  const KeyRow rows[] = {
      {"", "0"},
      {"007", "7"},
      {"2*3+4=", "10"},
      {"2*3+4\r", "10"},
      {"7-10=", "-3"},
      {"10/4=", "2.5"},
      {"1/3=", "0.3333333333"},
      {"2+3=4", "4"},  // a digit after a result starts a new entry
      {"2+3=+1=", "6"},
      {"2+*3=", "6"},  // the last operator pressed is the pending one
      {"1.5.5", "1.55"},
      {".5", "0.5"},
      {"0.1+0.2=", "0.3"},
      {"12_", "-12"},
      {"12__", "12"},
      {"3-5=*2=", "-4"},
      {"4_+10=", "6"},
      {"2+3=_", "-5"},  // the sign of a result changes too
      {"123\b", "12"},
      {std::string("123") + char(27), "12"},  // the left-arrow button
      {"5\b\b", "0"},
      {"1234567890123456789", "123456789012345"},
      {"12345678901234.5", "12345678901234."},
      {"123456789012345.", "123456789012345"},
      {"50+10%", "55"},
      {"50-10%=", "45"},
      {"50*10%", "5"},
      {"50/10%", "500"},
      {"50%", "0.5"},
      {"1/0=", "Error"},
      {"0/0=", "Error"},
      {"1/0=5+2=", "Error"},  // after an error only C is accepted
      {"1/0=C", "0"},
      {"1/0=C2+2=", "4"},
      {"99999999999+1=", "100000000000"},
      {"999999999999999*10=", "Error"},  // 16 integer digits: too long
      {"999999999999999*999999999999999=", "Error"},
      {"12+34=c", "0"},
      {"0.0000000001/3=", "0"},   // below the ten decimals shown
      {"0.0000000001_/3=", "0"},  // no "-0"
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE("keys: " + row.keys);
    Calculator calculator(messages::Language::German);
    calculator.Keys(row.keys);
    EXPECT_EQ(calculator.Display(), row.display);
  }
}

TEST(CalculatorTest, ErrorAcceptsOnlyClear) {
  Calculator calculator(messages::Language::German);
  calculator.Keys("1/0=");
  ASSERT_TRUE(calculator.HasError());
  calculator.Keys("123+-*/=%._\b");
  EXPECT_EQ(calculator.Display(), "Error");
  calculator.Key('C');
  EXPECT_FALSE(calculator.HasError());
  calculator.Keys("8*8=");
  EXPECT_EQ(calculator.Display(), "64");
}

TEST(CalculatorTest, CalculatesInReal6) {
  // The next calculation goes on with the value shown, ten decimals.
  Calculator calculator(messages::Language::German);
  calculator.Keys("1/3=*3=");
  EXPECT_EQ(calculator.Display(), "0.9999999999");
  // The entry is converted to a Real6: 15 digits are more than it holds.
  calculator.Keys("C123456789012345+0=");
  EXPECT_EQ(calculator.Display(), "123456789012352");
}

}  // namespace
}  // namespace app
