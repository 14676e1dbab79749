// The equilibrium search in three variables: Lorenz's system (σ = 10,
// ρ = 28, β = 8/3) in the box around its attractor, three saddles from
// 27 + 256 starts.

#include <benchmark/benchmark.h>

#include "compute/equilibria_nd.h"
#include "compute/lorenz_for_test.h"

namespace {

void BM_LorenzEquilibria(benchmark::State& state) {
  const compute::SearchBox box{{-25.0, -30.0, -5.0}, {25.0, 30.0, 55.0}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compute::FindEquilibriaNd(compute::testing::Lorenz, box));
  }
}
BENCHMARK(BM_LorenzEquilibria)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
