// What a sweep costs against the picture it resembles: k*cos(x)*y over the
// default range with accuracy 1E-8, the problem's curve for 16 values of k
// (--sweep k=0.5:1.5:16) against one picture with 16 added solutions
// (--start) at the middle value k = 1. The sweep traces each value's curve
// twice (once for the common y range, once in the common view); aim: at most
// 3 times the 16 starts. Measured (RelWithDebInfo, CPU time on the shared
// machine): sweep 11.8 ms, 16 starts 6.6 ms, 1.8 times.
// (At 1E-9 the value k = 1.88333... alone takes some 200 000 steps in the
// solver, which would measure that value rather than the sweep.)
// The same for a system: the pendulum dx/dt = y, dy/dt = -k*sin(x) from
// (1, 0) over t 0..20 at 1E-9, its trajectory for 16 values of k against
// one phase picture with 16 trajectories through starts at k = 1 (traced
// both ways, on two threads where there are two processors). Measured:
// sweep 61.6 ms, 16 starts 38.3 ms (wall time), 1.6 times.
#include <benchmark/benchmark.h>

#include "cli/parameter_sweep.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "model/problem.h"
#include "model/system_problem.h"
#include "real/real6.h"

namespace {

model::Problem Problem() {
  model::Problem problem;
  model::SetDefaults(problem);
  problem.formula = "k*cos(x)*y";
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  problem.accuracy = real::StoreReal6(real::RoundToReal6(1e-8L));
  return problem;
}

void BM_SweepOfSixteenValues(benchmark::State& state) {
  const model::Problem problem = Problem();
  const cli::Sweep sweep{"k", "k=0.5:1.5:16", 0.5L, 1.5L, 16};
  for (auto _ : state) {
    cli::RunExtras extras;
    compute::Result run =
        cli::SolveSweep(problem, sweep, {}, extras, messages::Language::German);
    benchmark::DoNotOptimize(run.ok());
  }
}
BENCHMARK(BM_SweepOfSixteenValues)->Unit(benchmark::kMillisecond);

void BM_SixteenStarts(benchmark::State& state) {
  const model::Problem problem = Problem();
  compute::SolveOptions options;
  for (int i = 0; i < 16; ++i) {
    options.starts.push_back({-8.0L + 0.5L * i, 0.2L + 0.15L * i});
  }
  for (auto _ : state) {
    compute::Result run = compute::Solve(problem, options);
    benchmark::DoNotOptimize(run.ok());
  }
}
BENCHMARK(BM_SixteenStarts)->Unit(benchmark::kMillisecond);

model::SystemProblem Pendulum() {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);
  problem.formulas[1] = "-k*sin(x)";
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  return problem;
}

void BM_SystemSweepOfSixteenValues(benchmark::State& state) {
  const model::OdeProblem problem = model::OdeProblemOf(Pendulum());
  const cli::Sweep sweep{"k", "k=0.5:1.5:16", 0.5L, 1.5L, 16};
  for (auto _ : state) {
    cli::RunExtras extras;
    compute::Result run =
        cli::SolveSweep(problem, sweep, {}, extras, messages::Language::German);
    benchmark::DoNotOptimize(run.ok());
  }
}
BENCHMARK(BM_SystemSweepOfSixteenValues)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SystemSixteenStarts(benchmark::State& state) {
  const model::SystemProblem problem = Pendulum();
  compute::SolveOptions options;
  for (int i = 0; i < 16; ++i) {
    options.starts.push_back({-2.5L + 0.33L * i, 0.5L});
  }
  for (auto _ : state) {
    compute::Result run = compute::Solve(problem, options);
    benchmark::DoNotOptimize(run.ok());
  }
}
BENCHMARK(BM_SystemSixteenStarts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
