// One Runge–Kutta attempt of the tuned RkStep beside the plain PlainRkStep,
// with the compiled formula x*y as f: cheap enough that the stepper's own
// work counts, and a real call, across which each stepper must keep its
// values.
//
// Figures (RelWithDebInfo, g++ 12, CPU time per attempt, shared 2-core
// machine under heavy load): tuned ~207 ns, plain ~206 ns: equal within the
// noise for this f; here the reloads buy nothing measurable.
#include <benchmark/benchmark.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"
#include "solver/integrator.h"
#include "solver/plain_stepper.h"

namespace {

const formula::CompileResult kCode = formula::CompileFormula("x*y");

long double Slope(double x, double y) {
  return formula::EvaluateFormulaAt(kCode.code, x, y);
}

const long double kX = real::RoundToReal6(0.25L);
const long double kY = real::RoundToReal6(1.5L);
const long double kH = real::RoundToReal6(0.01L);
const long double kAccuracy = real::RoundToReal6(1e-9L);

void BM_TunedStep(benchmark::State& state) {
  solver::SolverState point;
  for (auto _ : state) {
    point.x = kX;
    point.y = kY;
    benchmark::DoNotOptimize(solver::RkStep(Slope, point, kH, kAccuracy));
  }
}
BENCHMARK(BM_TunedStep);

void BM_PlainStep(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(solver::PlainRkStep(Slope, kX, kY, kH, kAccuracy));
  }
}
BENCHMARK(BM_PlainStep);

}  // namespace

BENCHMARK_MAIN();
