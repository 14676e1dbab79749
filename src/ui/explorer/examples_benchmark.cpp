// What a key costs in the phase explorer of every example problem file
// (examples/*.sys): the picture with the field, the nullclines and the
// equilibria (the field and nullclines only in the plane of a system of
// two, where they are drawn) and 16 trajectories (the problem's and 15
// clicked), then + and 0: each key a new view, in which every trajectory
// and layer is computed again, and the picture drawn: two keys an
// iteration (aim: under 50 ms a key).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/solve_system.h"
#include "files/system_file.h"
#include "model/ode_problem.h"
#include "model/system_problem.h"
#include "ui/explorer/phase_explorer.h"

namespace {

using bgi::PictureEvent;

PictureEvent Char(char c) {
  PictureEvent event;
  event.key = bgi::PictureKey::Character;
  event.character = c;
  return event;
}

// The explorer of examples/`name` with the layers and 16 trajectories, or
// null (the reason in `error`).
std::unique_ptr<ui::PhaseExplorer> ExampleExplorer(const std::string& name,
                                                   std::string& error) {
  model::SystemProblem system;
  const std::string path = std::string(DGLPLOT_EXAMPLES_DIR) + "/" + name;
  if (files::ReadSystemFile(path, system)) {
    error = "cannot read " + path;
    return nullptr;
  }
  const model::OdeProblem problem = model::OdeProblemOf(system);
  compute::Result first = compute::SolveSystem(problem);
  if (!first.ok()) {
    error = name + " does not compute";
    return nullptr;
  }
  auto explorer = std::make_unique<ui::PhaseExplorer>(
      problem, std::move(*first.solved()), messages::Language::German);
  for (char key : {'r', 'n', 'e'}) {
    explorer->Handle(Char(key));
  }
  for (int i = 0; i < 15; ++i) {
    PictureEvent click;
    click.kind = PictureEvent::Kind::Click;
    click.x = 40 + 37 * i;
    click.y = 60 + 24 * i;
    explorer->Handle(click);
  }
  if (explorer->solved().trajectories.size() != 16) {
    error = name + ": not 16 trajectories";
    return nullptr;
  }
  return explorer;
}

void BM_ExampleZoomInAndBack(benchmark::State& state, const char* name) {
  std::string error;
  std::unique_ptr<ui::PhaseExplorer> explorer = ExampleExplorer(name, error);
  if (!explorer) {
    state.SkipWithError(error.c_str());
    return;
  }
  bgi::Framebuffer screen;
  for (auto _ : state) {
    explorer->Handle(Char('+'));
    explorer->Draw(screen);
    explorer->Handle(Char('0'));
    explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
  // A key that took longer than the explorer allows leaves the view as it
  // was: then the picture measured is not the one asked for.
  if (explorer->solved().trajectories.size() != 16) {
    state.SkipWithError("a key was given up");
  }
}

BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, competition, "competition.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, damped, "damped_oscillator.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, duffing, "duffing_forced.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, henon_heiles, "henon_heiles.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, lorenz, "lorenz.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, lotka_volterra, "lotka_volterra.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, morris_lecar, "morris_lecar.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, pendulum, "pendulum.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, roessler, "roessler.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, saddle, "saddle.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, sir, "sir.sys")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleZoomInAndBack, van_der_pol, "van_der_pol.sys")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
