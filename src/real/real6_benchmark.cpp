// Cost of the Real6 store against a plain long double → double conversion,
// per value, over an array of varied magnitudes and signs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "real/real6.h"

namespace {

constexpr std::size_t kCount = 4096;

// The seed is fixed, so each benchmark converts the same values and their timings can be compared.
std::vector<long double> VariedValues() {
  std::vector<long double> values(kCount);
  unsigned state = 12345;
  for (std::size_t i = 0; i < kCount; ++i) {
    state = state * 1103515245u + 12345u;
    // The top 24 bits of the state, divided by 2^24 and then by 3, give a fraction in [1, 4/3).
    // Dividing by 3 generally fills the significand past the 40 bits a Real6 keeps, so there is
    // something to round.
    const long double fraction = 1.0L + (state >> 8) / 16777216.0L / 3.0L;
    // The cast comes before the subtraction because state is unsigned and would wrap below 100.
    // Exponents run from -100 to 99, inside the Real6 range of -128 to 126, so no value raises a
    // fault or becomes 0.
    const int exponent = static_cast<int>(state % 200) - 100;
    values[i] = std::ldexp((i % 2 == 0) ? fraction : -fraction, exponent);
  }
  return values;
}

void BM_LongDoubleToDouble(benchmark::State& state) {
  const std::vector<long double> values = VariedValues();
  std::vector<double> out(kCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      out[i] = static_cast<double>(values[i]);
    }
    // Letting the pointer escape and clobbering memory makes the stores count as observed;
    // otherwise the compiler could drop the loop.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // One iteration converts kCount values, so the reported rate is per value.
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LongDoubleToDouble);

// The same conversion with an extended result, the fair baseline for
// RoundToReal6 (storing an 80-bit value costs more than storing a double).
void BM_LongDoubleThroughDouble(benchmark::State& state) {
  const std::vector<long double> values = VariedValues();
  std::vector<long double> out(kCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      out[i] = static_cast<double>(values[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LongDoubleThroughDouble);

void BM_RoundToReal6(benchmark::State& state) {
  const std::vector<long double> values = VariedValues();
  std::vector<long double> out(kCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      // The result is widened to extended again, so this compares with BM_LongDoubleThroughDouble.
      out[i] = real::RoundToReal6(values[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoundToReal6);

void BM_StoreReal6(benchmark::State& state) {
  const std::vector<long double> values = VariedValues();
  std::vector<real::Real6> out(kCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      // Packing into six bytes is included in this cost.
      out[i] = real::StoreReal6(values[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StoreReal6);

}  // namespace

BENCHMARK_MAIN();
