// Pins EvaluateFormula bit for bit: formulas using every opcode, evaluated
// over many (x, y) pairs of all magnitudes and signs, special values among
// them. Each result (its ten extended bytes) or fault code goes into a
// digest recorded before any speed work on the evaluator or the Real6
// rounding; a changed digest means a changed result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace formula {
namespace {

// Real6 values: special ones first, then pseudo-random ones whose exponents
// cover the whole range and whose mantissas are random.
std::vector<long double> Arguments() {
  std::vector<long double> values = {0.0L,   1.0L,  -1.0L, 2.5L,  -2.5L,
                                     0.5L,   -0.5L, 3.0L,  1e-9L, 1e30L,
                                     -1e30L, 88.0L, 89.0L, 1e20L, -1e-38L};
  values.push_back(std::acos(-1.0L) / 2);
  values.push_back(-std::acos(-1.0L));
  for (long double& value : values) {
    value = real::RoundToReal6(value);
  }
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 120; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const long double mantissa = 1.0L + (state >> 24) / 1099511627776.0L;
    int exponent;
    switch (i % 4) {
      case 0:
        exponent = static_cast<int>((state >> 8) % 255) - 128;  // any
        break;
      case 1:
        exponent = static_cast<int>((state >> 8) % 8) - 4;  // near 1
        break;
      default:
        exponent = static_cast<int>((state >> 8) % 40) - 20;
        break;
    }
    const long double value = std::ldexp(mantissa, exponent);
    values.push_back(real::RoundToReal6((state & 1) ? -value : value));
  }
  return values;
}

struct PinnedFormula {
  const char* formula;
  std::uint64_t digest;
};

// Recorded with the evaluator and Real6 store as first written. Do not
// update these values to make a change pass.
const PinnedFormula kPinnedFormulas[] = {
    {"cos(x)*y", 0x299AC9D30FB2F50DULL},
    {"sin(x)*y-x/(1+sqr(y))+exp(-abs(x))", 0x84679C5C1A220EF9ULL},
    {"tan(x)+arctan(y)-ln(abs(x)+1)*log(abs(y)+2)", 0x25131751C20DB999ULL},
    {"sqrt(abs(x*y))-int(3.7*x)+frac(7.25*y)", 0xD87645DD5ACC3508ULL},
    {"x/y", 0xB7FF9D0F77FD69ABULL},
    {"exp(x*y)", 0x7EF56F454219083EULL},
    {"ln(x)+sqrt(y)-log(y)", 0x9E91BCBBE1C6EA55ULL},
    {"sqr(x)*sqr(y)*1E30", 0xED0091C6DB2CD939ULL},
    {"1E-30*x*y-1.5e-3", 0x60322526A937B4EBULL},
    {"-(x+1)-y*(x - -1)/-2.5", 0x11048A60299465A5ULL},
    {"frac(100000*x)+int(y)", 0x1F712C29CE2C9BFEULL},
    {"tan(y)*exp(-sqr(x))+x-y+x*y/(x-y)", 0x2F8B51FF9C8414B6ULL},
};

TEST(EvaluateFormulaRegressionTest, ResultsStayBitForBit) {
  const std::vector<long double> arguments = Arguments();
  for (const PinnedFormula& pinned : kPinnedFormulas) {
    SCOPED_TRACE(pinned.formula);
    const CompileResult compiled = CompileFormula(pinned.formula);
    ASSERT_TRUE(compiled.ok());
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](const void* data, std::size_t size) {
      const auto* bytes = static_cast<const std::uint8_t*>(data);
      for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
      }
    };
    for (long double x : arguments) {
      for (long double y : arguments) {
        try {
          const long double result = EvaluateFormula(compiled.code, x, y);
          add(&result, 10);
        } catch (const real::ArithmeticFault& fault) {
          const int code = real::FaultNumber(fault.kind());
          add(&code, sizeof code);
        }
      }
    }
    EXPECT_EQ(hash, pinned.digest);
  }
}

// The run's function cache gives the same results and faults as computing
// afresh, for repeated arguments and after faults as well.
TEST(EvaluateFormulaRegressionTest, CachedFunctionsGiveTheSameResults) {
  const std::vector<long double> arguments = Arguments();
  auto outcome = [](auto&& evaluate) {
    try {
      const long double result = evaluate();
      std::uint64_t bits[2] = {};
      std::memcpy(bits, &result, 10);
      return std::pair<int, std::uint64_t>{0, bits[0] ^ (bits[1] << 1)};
    } catch (const real::ArithmeticFault& fault) {
      return std::pair<int, std::uint64_t>{real::FaultNumber(fault.kind()), 0};
    }
  };
  for (const PinnedFormula& pinned : kPinnedFormulas) {
    SCOPED_TRACE(pinned.formula);
    const CodeField code = CompileFormula(pinned.formula).code;
    FunctionCache cache;
    for (int round = 0; round < 2; ++round) {
      for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = static_cast<double>(arguments[i]);
        const double y =
            static_cast<double>(arguments[(i * 7 + round) % arguments.size()]);
        ASSERT_EQ(
            outcome([&] { return EvaluateFormulaAt(code, x, y, &cache); }),
            outcome([&] { return EvaluateFormula(code, x, y); }))
            << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace formula
