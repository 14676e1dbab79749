// The phase plane of a Lotka–Volterra system, dx/dt = x*(1-y/2),
// dy/dt = -y*(1-x/3), for t from 0 to 20 with accuracy 1E-6, in a view
// zoomed onto the quadrant of its interior center (3, 2): the problem's
// trajectory, 16 added trajectories on a diagonal, both nullclines, the
// equilibria and the saddle's separatrices, and each of the parts alone.
//
// And the shipped examples/lotka_volterra.sys at 1E-9 with the 16 starts
// (k, 1), k = 1 … 16, beside bench/lotka_volterra_scipy.py, which traces
// the same 17 trajectories with SciPy's solve_ivp RK45.

#include <benchmark/benchmark.h>

#include <utility>

#include "compute/solve_system.h"
#include "real/real6.h"

namespace {

model::SystemProblem PredatorPrey() {
  model::SystemProblem problem =
      model::PlaneSystem("x*(1-y/2)", "-y*(1-x/3)", 1.0L, 1.0L);
  problem.t_max = real::StoreReal6(20.0L);
  problem.accuracy = real::StoreReal6(1e-6L);
  return problem;
}

compute::SolveOptions Zoomed() {
  compute::SolveOptions options;
  options.view = compute::ViewRange{-0.5L, 7.0L, -0.5L, 5.0L};
  for (int i = 0; i < compute::kMaxAddedCurves; ++i) {
    options.starts.push_back({0.4L + 0.35L * i, 0.3L + 0.25L * i});
  }
  return options;
}

void BM_PhasePlane(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  compute::SolveOptions options = Zoomed();
  options.nullclines = true;
  options.equilibria = true;
  options.separatrices = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
BENCHMARK(BM_PhasePlane)->Unit(benchmark::kMillisecond);

void BM_Trajectories(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  const compute::SolveOptions options = Zoomed();
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
BENCHMARK(BM_Trajectories)->Unit(benchmark::kMillisecond);

void BM_NullclinesAndEquilibria(benchmark::State& state) {
  const model::SystemProblem problem = PredatorPrey();
  compute::SolveOptions options;
  options.view = Zoomed().view;
  options.nullclines = true;
  options.equilibria = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
BENCHMARK(BM_NullclinesAndEquilibria)->Unit(benchmark::kMillisecond);

// examples/lotka_volterra.sys: x' = a*x-b*x*y, y' = -c*y+d*x*y with
// a = 1, b = 0.5, c = 0.75, d = 0.25 from (2, 1) over t 0 … 30 at 1E-9.
void BM_ShippedLotkaVolterraWithSixteenStarts(benchmark::State& state) {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"a*x-b*x*y", "-c*y+d*x*y"};
  problem.start = {2.0, 1.0};
  problem.t1 = 30.0;
  problem.rtol = problem.atol = 1e-9;
  for (const auto& [name, value] :
       {std::pair{"a", 1.0L}, {"b", 0.5L}, {"c", 0.75L}, {"d", 0.25L}}) {
    problem.parameters.push_back({name, real::StoreReal6(value)});
  }
  compute::SolveOptions options;
  for (int k = 1; k <= compute::kMaxAddedCurves; ++k) {
    options.starts.push_back({static_cast<long double>(k), 1.0L});
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute::Solve(problem, options));
  }
}
BENCHMARK(BM_ShippedLotkaVolterraWithSixteenStarts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
