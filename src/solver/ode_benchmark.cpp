// Whole runs of the binary64 engine on small non-stiff problems, the
// integrator made once and reused as a picture's trajectories reuse it.
//
// Figures (RelWithDebInfo, g++ 12, median CPU time per run, shared 2-core
// machine under load, so ±30 %): van der Pol μ = 3 over 0…20 at 1e-9,
// dopri5 ~166 µs (839 steps, 5085 evaluations), dop853 ~100 µs (199
// steps); Lotka–Volterra over 0…50, dop853 at 1e-10 ~105 µs (210 steps),
// England at 1e-7 ~130 µs (643 steps): some 30 ns per evaluation of a
// two-component f, stage arithmetic included.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "solver/integrate_ode.h"

namespace {

using solver::Method;
using solver::OdeEnd;

class VanDerPol : public solver::OdeSystem {
 public:
  int Dimension() const override { return 2; }
  void Evaluate(double,
                std::span<const double> y,
                std::span<double> dydt) override {
    dydt[0] = y[1];
    dydt[1] = 3.0 * (1.0 - y[0] * y[0]) * y[1] - y[0];
  }
};

// x' = x (1 − y), y' = y (x − 1): closed orbits around (1, 1).
class LotkaVolterra : public solver::OdeSystem {
 public:
  int Dimension() const override { return 2; }
  void Evaluate(double,
                std::span<const double> y,
                std::span<double> dydt) override {
    dydt[0] = y[0] * (1.0 - y[1]);
    dydt[1] = y[1] * (y[0] - 1.0);
  }
};

class NoObserver : public solver::OdeObserver {
 public:
  bool OnStep(const solver::OdeStep&) override { return true; }
};

void RunProblem(benchmark::State& state,
                solver::OdeSystem& f,
                Method method,
                double tolerance,
                double t1,
                std::vector<double> start) {
  solver::OdeSettings settings;
  settings.method = method;
  settings.tolerances = {tolerance, tolerance};
  solver::OdeIntegrator integrator(method, f.Dimension());
  NoObserver observer;
  std::vector<double> y = start;
  long steps = 0;
  for (auto _ : state) {
    y = start;
    const solver::OdeOutcome outcome =
        integrator.Run(f, 0.0, t1, y, settings, observer);
    if (outcome.end != OdeEnd::Reached) {
      state.SkipWithError("the run did not reach its end");
    }
    steps = outcome.accepted;
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
}

void BM_VanDerPolDopri5(benchmark::State& state) {
  VanDerPol f;
  RunProblem(state, f, Method::Dopri5, 1e-9, 20.0, {2.0, 0.0});
}
BENCHMARK(BM_VanDerPolDopri5);

void BM_VanDerPolDop853(benchmark::State& state) {
  VanDerPol f;
  RunProblem(state, f, Method::Dop853, 1e-9, 20.0, {2.0, 0.0});
}
BENCHMARK(BM_VanDerPolDop853);

void BM_LotkaVolterraDop853(benchmark::State& state) {
  LotkaVolterra f;
  RunProblem(state, f, Method::Dop853, 1e-10, 50.0, {2.0, 1.0});
}
BENCHMARK(BM_LotkaVolterraDop853);

void BM_LotkaVolterraEngland(benchmark::State& state) {
  LotkaVolterra f;
  RunProblem(state, f, Method::England, 1e-7, 50.0, {2.0, 1.0});
}
BENCHMARK(BM_LotkaVolterraEngland);

}  // namespace

BENCHMARK_MAIN();
