// The cycle search of `solve --cycle` on van der Pol's system (μ = 1, from
// (2, 0) over t 0 … 20 at e = 1e-9): the search alone, by dopri5 and
// dop853, and the whole computation with and without it. Target: the
// search under 50 ms.

#include <benchmark/benchmark.h>

#include "compute/periodic_orbit.h"
#include "compute/solve_system.h"
#include "compute/system_cycles.h"
#include "compute/variational_systems_for_test.h"

namespace {

model::OdeProblem VanDerPol(model::Method method) {
  model::OdeProblem problem = compute::testing::VanDerPol(false, 20.0, 1e-9);
  problem.method = method;
  return problem;
}

void BM_FindVanDerPolCycle(benchmark::State& state) {
  const model::OdeProblem problem =
      VanDerPol(static_cast<model::Method>(state.range(0)));
  const compute::CompiledSystem compiled = compute::testing::Compiled(problem);
  compute::SystemField field(compiled);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compute::FindCycle(field, problem.start, problem.t1 - problem.t0,
                           compute::CycleSettingsOf(problem)));
  }
}
BENCHMARK(BM_FindVanDerPolCycle)
    ->Arg(static_cast<int>(model::Method::Dopri5))
    ->Arg(static_cast<int>(model::Method::Dop853))
    ->Unit(benchmark::kMillisecond);

void BM_SolveVanDerPol(benchmark::State& state) {
  const model::OdeProblem problem = VanDerPol(model::Method::Dopri5);
  compute::SolveOptions options;
  options.cycles = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
BENCHMARK(BM_SolveVanDerPol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
