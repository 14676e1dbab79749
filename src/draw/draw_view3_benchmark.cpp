// Cost of one turn of the 3-D view: 16 trajectories of Lorenz's system
// (σ 10, ρ 28, β 8/3) from t = 0 to 50, computed once, projected and drawn
// again at a new azimuth each round (what an arrow key or a drag step
// costs; nothing is computed). Lines, and dots.

#include <benchmark/benchmark.h>

#include "bgi/framebuffer.h"
#include "compute/solve_system.h"
#include "draw/draw_phase.h"
#include "draw/framebuffer_canvas.h"

namespace draw {
namespace {

compute::Solved Lorenz16() {
  model::OdeProblem problem;
  problem.variables = {"x", "y", "z"};
  problem.formulas = {"10*(y-x)", "x*(28-z)-y", "x*y-8/3*z"};
  problem.start = {1.0, 1.0, 1.0};
  problem.t0 = 0.0;
  problem.t1 = 50.0;
  problem.rtol = problem.atol = 1e-9;
  compute::SolveOptions options;
  options.axes = {0, 1, 2};
  // The problem's trajectory and 15 more from starts across the wings.
  for (int k = 0; k < 15; ++k) {
    options.full_starts.push_back({-15.0 + 2.0 * k, 5.0 - k, 20.0 + k});
  }
  compute::Result result = compute::Solve(problem, options);
  compute::Solved solved = std::move(*result.solved());
  solved.axes.depth = 2;
  return solved;
}

void Turns(benchmark::State& state, bool lines) {
  const compute::Solved solved = Lorenz16();
  std::size_t points = 0;
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    points += trajectory.points.size();
  }
  bgi::Framebuffer screen;
  PhaseLayers layers;
  layers.lines = lines;
  for (auto _ : state) {
    layers.view3 = model::Turned(layers.view3, 15.0, 0.0);
    screen.Clear();
    FramebufferCanvas canvas(screen);
    DrawPhasePicture(solved, "Lorenz", {"", ""}, layers, canvas);
    benchmark::DoNotOptimize(screen);
  }
  state.counters["trajectories"] =
      static_cast<double>(solved.trajectories.size());
  state.counters["points"] = static_cast<double>(points);
}

void BM_View3TurnLines(benchmark::State& state) {
  Turns(state, true);
}
BENCHMARK(BM_View3TurnLines)->Unit(benchmark::kMillisecond);

void BM_View3TurnDots(benchmark::State& state) {
  Turns(state, false);
}
BENCHMARK(BM_View3TurnDots)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace draw
