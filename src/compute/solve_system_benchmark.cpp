// The phase plane of a Lotka–Volterra system, dx/dt = x*(1-y/2),
// dy/dt = -y*(1-x/3), for t from 0 to 20 with accuracy 1E-6, in a view
// zoomed onto the quadrant of its interior center (3, 2): the problem's
// trajectory, 16 added trajectories on a diagonal, both nullclines, the
// equilibria and the saddle's separatrices, and each of the parts alone.
//
// At accuracy 1E-9 the orbits that pass x of 5 or more take some ten times
// the steps: there |x4 − x5| is near the rounding noise of a Real6 of that
// size, and the step control shrinks h until h·e outweighs it, as it does
// for one equation.

#include <benchmark/benchmark.h>

#include "compute/solve_system.h"
#include "real/real6.h"

namespace {

model::SystemProblem PredatorPrey() {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);
  problem.dx = "x*(1-y/2)";
  problem.dy = "-y*(1-x/3)";
  problem.t_max = real::StoreReal6(20.0L);
  problem.x_start = real::StoreReal6(1.0L);
  problem.y_start = real::StoreReal6(1.0L);
  problem.accuracy = real::StoreReal6(1e-6L);
  return problem;
}

compute::SystemOptions Zoomed() {
  compute::SystemOptions options;
  options.view = compute::ViewRange{-0.5L, 7.0L, -0.5L, 5.0L};
  for (int i = 0; i < compute::kMaxAddedCurves; ++i) {
    options.starts.push_back({0.4L + 0.35L * i, 0.3L + 0.25L * i});
  }
  return options;
}

void BM_PhasePlane(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  compute::SystemOptions options = Zoomed();
  options.nullclines = true;
  options.equilibria = true;
  options.separatrices = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::SolveSystem(problem, options));
  }
}
BENCHMARK(BM_PhasePlane)->Unit(benchmark::kMillisecond);

void BM_Trajectories(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  const compute::SystemOptions options = Zoomed();
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::SolveSystem(problem, options));
  }
}
BENCHMARK(BM_Trajectories)->Unit(benchmark::kMillisecond);

void BM_NullclinesAndEquilibria(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  compute::SystemOptions options;
  options.view = Zoomed().view;
  options.nullclines = true;
  options.equilibria = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::SolveSystem(problem, options));
  }
}
BENCHMARK(BM_NullclinesAndEquilibria)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
