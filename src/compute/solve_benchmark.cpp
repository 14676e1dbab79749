// What compute::Solve adds to the solver's own run: Solve without
// options, with an (always continuing) progress callback, and with curve
// values and step records, on the ragged frac(100000*x) at accuracy 0, whose
// run is nearly all stepping (about 0.4 s, 1020 points).
//
// Figures (RelWithDebInfo, callgrind instruction counts of one iteration,
// which the shared machine's load does not disturb; the solver's own run,
// ComputeFirstPicture, 2712 M):
//   Solve                      +0.5 %  (compiling and the record's allocation)
//   Solve with progress        +0.5 % over Solve (one count-down per step)
//   Solve recording everything +2 %
//
// The isoclines of the default problem cos(x)*y in its first picture's view
// (seven levels on the tracer's 128 × 96 grid): BM_Isoclines.
#include <benchmark/benchmark.h>

#include "compute/isoclines.h"
#include "compute/solve.h"
#include "formula/compile_formula.h"
#include "real/real6.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"

namespace {

model::Problem RaggedProblem() {
  return {"frac(100000*x)", real::StoreReal6(0), real::StoreReal6(1),
          real::StoreReal6(0), real::StoreReal6(0)};
}

void BM_ComputeFirstPicture(benchmark::State& state) {
  const model::Problem problem = RaggedProblem();
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  model::PlotData plot;
  model::AxisScale scale;
  solver::SolverState solver_state;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solver::ComputeFirstPicture(
        solver::FormulaSlope(compiled.code), solver::InputOf(problem), plot,
        scale, solver_state));
  }
}
BENCHMARK(BM_ComputeFirstPicture)->Unit(benchmark::kMillisecond);

void BM_Solve(benchmark::State& state, compute::SolveOptions options) {
  const model::Problem problem = RaggedProblem();
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
compute::SolveOptions WithProgress() {
  compute::SolveOptions options;
  options.progress = [](const compute::Progress&) { return true; };
  return options;
}

compute::SolveOptions Recording() {
  compute::SolveOptions options;
  options.record_curve_values = true;
  options.record_steps = true;
  return options;
}

BENCHMARK_CAPTURE(BM_Solve, plain, compute::SolveOptions{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, progress, WithProgress())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, recording, Recording())
    ->Unit(benchmark::kMillisecond);

void BM_Isoclines(benchmark::State& state) {
  model::Problem problem;
  model::SetDefaults(problem);
  const compute::Result result = compute::Solve(problem);
  const compute::Solved& solved = *result.solved();
  const compute::ViewRange view = compute::AxesView(solved.scale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Isoclines(solved.code, view));
  }
}
BENCHMARK(BM_Isoclines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
