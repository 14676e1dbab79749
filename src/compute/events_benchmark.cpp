// The cost of locating events: one run of the engine over the Hénon–Heiles
// system (dop853, tolerances 1E-12, t from 0 to 3000) at energy 1/12, once
// plain and once with the section x = 0 located in both directions (about
// 1000 zeros, each refined on the dense output), and for the single
// equation's own computation the range pass alone and with y = 0 located
// on its Hermite interpolant. The events should cost less than a tenth of
// the plain run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "compute/events.h"
#include "compute/progress_reporter.h"
#include "compute/scalar_events.h"
#include "compute/system_field.h"
#include "compute/trajectory.h"
#include "real/real6.h"
#include "solver/integrate_ode.h"
#include "solver/range_pass.h"

namespace {

model::OdeProblem HenonHeiles() {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "px", "py"};
  problem.formulas = {"px", "py", "-x-2*x*y", "-y-x^2+y^2"};
  const double y = 0.1;
  const double px =
      std::sqrt(2.0 * (1.0 / 12.0 - y * y / 2.0 + y * y * y / 3.0));
  problem.start = {0.0, y, px, 0.0};
  problem.t0 = 0.0;
  problem.t1 = 3000.0;
  problem.method = model::Method::Dop853;
  problem.rtol = problem.atol = 1e-12;
  return problem;
}

compute::EventRequest Section() {
  model::EventRule rule;
  rule.text = "x=0";
  rule.left = "x";
  rule.right = "0";
  return {rule, true};
}

class Plain final : public solver::OdeObserver {
 public:
  bool OnStep(const solver::OdeStep&) override { return true; }
};

class Locating final : public solver::OdeObserver {
 public:
  explicit Locating(solver::EventLocator& locator) : locator_(locator) {}
  bool OnStep(const solver::OdeStep& step) override {
    const solver::OdeStepInterpolant dense(step);
    locator_.Scan(step.t_new, step.y_new, dense);
    found_ += static_cast<long>(locator_.hits().size());
    return true;
  }
  long found() const { return found_; }

 private:
  solver::EventLocator& locator_;
  long found_ = 0;
};

compute::TraceSettings Settings(const model::OdeProblem& problem) {
  compute::TraceSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  return settings;
}

void BM_HenonHeilesPlain(benchmark::State& state) {
  const model::OdeProblem problem = HenonHeiles();
  compute::CompiledSystem system;
  compute::CompileSystem(problem, system);
  compute::SystemField field(system);
  for (auto _ : state) {
    std::vector<double> y = problem.start;
    Plain plain;
    benchmark::DoNotOptimize(compute::RunEngine(field, problem.t0, problem.t1,
                                                Settings(problem), plain, y));
  }
}
BENCHMARK(BM_HenonHeilesPlain)->Unit(benchmark::kMillisecond);

void BM_HenonHeilesSection(benchmark::State& state) {
  const model::OdeProblem problem = HenonHeiles();
  compute::CompiledSystem system;
  compute::CompileSystem(problem, system);
  compute::CompiledEvents events;
  compute::CompileEvents(problem, {Section()}, events);
  compute::SystemField field(system);
  compute::EventField functions(system, events);
  long found = 0;
  for (auto _ : state) {
    std::vector<double> y = problem.start;
    solver::EventLocator locator(functions, field.Dimension());
    locator.Begin(problem.t0, y);
    Locating locating(locator);
    benchmark::DoNotOptimize(compute::RunEngine(
        field, problem.t0, problem.t1, Settings(problem), locating, y));
    found = locating.found();
  }
  state.counters["events"] = static_cast<double>(found);
}
BENCHMARK(BM_HenonHeilesSection)->Unit(benchmark::kMillisecond);

// y' = 2 cos(3x) from y(0) = 0 to x = 600 at accuracy 1E-9: y = (2/3)
// sin(3x) crosses 0 every π/3, about 570 times.
model::Problem Oscillating() {
  return {"cos(3*x)*2", real::StoreReal6(0.0L), real::StoreReal6(600.0L),
          real::StoreReal6(0.0L), real::StoreReal6(1e-9L)};
}

void BM_SingleEquationRangePass(benchmark::State& state) {
  const model::Problem problem = Oscillating();
  const formula::CompileResult code =
      formula::CompileFormula(problem.formula, problem.parameters);
  for (auto _ : state) {
    solver::FormulaSlope f(code.code);
    solver::SolverState solver_state;
    solver::IntegrateRange(f, solver::InputOf(problem), solver_state);
    benchmark::DoNotOptimize(solver_state);
  }
}
BENCHMARK(BM_SingleEquationRangePass)->Unit(benchmark::kMillisecond);

void BM_SingleEquationEvents(benchmark::State& state) {
  const model::Problem problem = Oscillating();
  const formula::CompileResult code =
      formula::CompileFormula(problem.formula, problem.parameters);
  const model::OdeProblem names = compute::EventNamesOf(problem);
  compute::EventRequest request = Section();
  request.rule.left = "y";
  request.section = false;
  compute::CompiledEvents events;
  compute::CompileEvents(names, {request}, events);
  const compute::CompiledSystem values = compute::ParametersOf(names);
  const model::ProgressCallback none;
  std::size_t found = 0;
  for (auto _ : state) {
    solver::FormulaSlope f(code.code);
    compute::ProgressReporter progress(none, 1);
    found = compute::LocateScalarEvents(f, solver::InputOf(problem), values,
                                        events, progress)
                .size();
  }
  state.counters["events"] = static_cast<double>(found);
}
BENCHMARK(BM_SingleEquationEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
