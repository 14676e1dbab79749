/*
 * Checks rounding to 32 bits at exact halves, at both ends of the range and for a value that is
 * not a number, with results and faults in one table.
 */
#include "model/plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace model {
namespace {

// No row rounds to -1, so it cannot be mistaken for a real result.
constexpr int kFault = -1;  // expected: ArithmeticFault 207

int Rounded(long double value) {
  try {
    return RoundToInt32(value);
  } catch (const real::ArithmeticFault& fault) {
    // Checking the kind here keeps a different arithmetic fault from passing as the expected one.
    EXPECT_EQ(fault.kind(), real::Fault::InvalidOperation);
    return kFault;
  }
}

TEST(RoundToInt32Test, HalvesGoToTheEvenNeighbourWithin32Bits) {
  struct Row {
    long double value;
    long long expected;
  } rows[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {2.5000000001L, 3},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {2147483647.4L, 2147483647},
      {2147483647.5L, kFault},          // the even neighbour 2^31 does not fit
      {-2147483648.5L, -2147483648LL},  // its even neighbour is −2^31
      {-2147483648.75L, kFault},
      {std::numeric_limits<long double>::quiet_NaN(), kFault},
  };
  for (const Row& row : rows) {
    // The cast affects only the trace text; the rounding gets the full long double.
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.value));
    EXPECT_EQ(Rounded(row.value), row.expected);
  }
}

}  // namespace
}  // namespace model
