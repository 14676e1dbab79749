// Rodas4 on van der Pol's oscillator with μ = 1000 from (2, 0) over
// t = 0 … 3000 at rtol = atol = 1e-6, driven by the simple step control of
// the tests (rodas_test_support.h), with the exact Jacobian and with the
// forward-difference default. bench/stiff_vdp_scipy.py runs SciPy's LSODA
// on the same problem for comparison.
//
// Figures (RelWithDebInfo, g++ 12, shared 2-core machine under load): one
// whole run takes 0.41 ms of CPU (about 1 ms wall) with either Jacobian:
// 888 steps, 186 rejected, 6259 evaluations of f, 889 Jacobians,
// x(3000) = -1.510597 (Radau IIA at 1e-11: -1.510607). SciPy's LSODA at the
// same tolerances: 1305 steps, x(3000) = -1.510330, 13 ms wall, most of it
// in calls of the Python f.
#include <benchmark/benchmark.h>

#include "solver/rodas_stepper.h"
#include "solver/rodas_test_support.h"

namespace {

void RunVanDerPol(benchmark::State& state, bool exact_jacobian) {
  solver::test_problems::VanDerPol system(1000.0, exact_jacobian);
  solver::RodasStepper stepper(2);
  const double y0[] = {2.0, 0.0};
  solver::test_problems::DriveResult result;
  for (auto _ : state) {
    result = solver::test_problems::Drive(stepper, system, 0.0, y0, 3000.0,
                                          1e-6, {1e-6, 1e-6});
    benchmark::DoNotOptimize(result.y.data());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["x_end"] = result.y[0];
  state.counters["steps"] = static_cast<double>(result.accepted);
  state.counters["rejected"] = static_cast<double>(result.rejected);
  state.counters["f"] = stepper.Evaluations() / runs;
  state.counters["jacobians"] = stepper.Jacobians() / runs;
}

void BM_RodasVanDerPolExactJacobian(benchmark::State& state) {
  RunVanDerPol(state, true);
}
BENCHMARK(BM_RodasVanDerPolExactJacobian)->Unit(benchmark::kMillisecond);

void BM_RodasVanDerPolDifferenceJacobian(benchmark::State& state) {
  RunVanDerPol(state, false);
}
BENCHMARK(BM_RodasVanDerPolDifferenceJacobian)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
