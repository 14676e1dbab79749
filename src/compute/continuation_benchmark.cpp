// The Brusselator's bifurcation diagram, b from 0.5 to 4: the branch of
// equilibria with its Hopf point, and with the branch of cycles born there.
#include <benchmark/benchmark.h>

#include "compute/brusselator_for_test.h"
#include "compute/continuation.h"

namespace {

using compute::testing::Brusselator;

void Run(benchmark::State& state, bool cycles) {
  const model::OdeProblem problem = Brusselator();
  compute::ContinuationOptions options;
  options.parameter = "b";
  options.from = 0.5;
  options.to = 4.0;
  options.cycles = cycles;
  for (auto _ : state) {
    compute::ContinuationResult result = compute::Continue(problem, options);
    benchmark::DoNotOptimize(result);
  }
}

void BM_BrusselatorEquilibria(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_BrusselatorEquilibria)->Unit(benchmark::kMillisecond);

void BM_BrusselatorWithCycles(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_BrusselatorWithCycles)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
