// What a key costs in the explorer: the default problem with the slope
// field and 8 added solutions. BM_FieldToggle is a key that only redraws
// (R twice); BM_ZoomInAndBack recomputes every curve for another view and
// draws it (+, then 0). BM_ParameterStepUpAndDown steps a parameter of
// k*cos(x)*y up and down again (] then [, two steps per iteration) with the
// field and 16 added solutions, each step computing every curve and drawing
// (aim: under 50 ms a step; measured on the shared machine, RelWithDebInfo:
// 26.6 ms CPU for the two steps, some 13 ms a step).
// BM_PhaseParameterStepUpAndDown does the same in the phase explorer with
// the field, nullclines, equilibria and 16 trajectories (aim: under 50 ms a
// step; measured on the shared two-processor machine, RelWithDebInfo:
// 59 ms for the two steps, some 29 ms a step, nearly all of it the
// trajectories traced both ways over t 0..20 at e = 1E-9, on two threads;
// on one thread it was some 55 ms a step; the layers without trajectories
// take some 4 ms a step).
// BM_PhaseAddSixteenthTrajectory clicks a 16th trajectory into the
// pendulum's picture with the field and draws it; BM_PhaseNullclinesToggle
// switches the nullclines on and off with 16 trajectories, drawing after
// each. Measured on the shared two-processor machine (load about 5),
// RelWithDebInfo, wall time: when every key recomputed the whole picture,
// 20.5 ms and 41.2 ms (two keys); computing only what the key changed,
// 11.7 ms and 15.0 ms (the new trajectory or the nullclines, and drawing).
// BM_DiagramZoomInAndBack zooms the Brusselator's diagram (b from 0.5 to 4,
// with its cycles) in and back, drawing after each key, the band reading
// the nearest point; BM_DiagramPhasePictureAndBack opens the phase picture
// at that point with Enter, draws it, and comes back with Esc. Measured on
// the shared machine, RelWithDebInfo: 0.09 ms and 0.56 ms (two keys each).
// BM_ExampleZoomInAndBack: what a key costs in the phase explorer of every
// example problem file (examples/*.sys): the picture with the field, the
// nullclines and the equilibria (the field and nullclines only in the
// plane of a system of two, where they are drawn) and 16 trajectories (the
// problem's and 15 clicked), then + and 0: each key a new view, in which
// every trajectory and layer is computed again, and the picture drawn: two
// keys an iteration (aim: under 50 ms a key; measured on the development
// machine, RelWithDebInfo: 1.8 ms a key for SIR to 39 ms for Rössler, 65 ms
// for Hénon–Heiles).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/brusselator_for_test.h"
#include "compute/continuation.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "files/system_file.h"
#include "model/ode_problem.h"
#include "model/problem.h"
#include "model/system_problem.h"
#include "real/real6.h"
#include "ui/explorer/diagram_explorer.h"
#include "ui/explorer/explorer.h"
#include "ui/explorer/phase_explorer.h"

namespace {

using bgi::PictureEvent;

PictureEvent Char(char c) {
  PictureEvent event;
  event.key = bgi::PictureKey::Character;
  event.character = c;
  return event;
}

PictureEvent Click(int x, int y) {
  PictureEvent click;
  click.kind = PictureEvent::Kind::Click;
  click.x = x;
  click.y = y;
  return click;
}

// + and then 0, each key handled and the picture drawn.
void ZoomInAndBack(ui::PictureExplorer& explorer, bgi::Framebuffer& screen) {
  explorer.Handle(Char('+'));
  explorer.Draw(screen);
  explorer.Handle(Char('0'));
  explorer.Draw(screen);
  benchmark::DoNotOptimize(screen.Pixels().data());
}

struct Setup {
  model::Problem problem;
  std::unique_ptr<model::PlotData> plot;
  model::AxisScale scale{};
  std::unique_ptr<ui::Explorer> explorer;

  Setup() {
    model::SetDefaults(problem);
    compute::Result run = compute::Solve(problem);
    plot = std::move(run.solved()->plot);
    scale = run.solved()->scale;
    explorer = ui::Explorer::ForProblem(problem, *plot, scale,
                                        messages::Language::German);
    explorer->Handle(Char('r'));
    for (int i = 0; i < 8; ++i) {
      explorer->Handle(Click(60 + 70 * i, 60 + 40 * i));
    }
  }
};

void BM_FieldToggle(benchmark::State& state) {
  Setup setup;
  bgi::Framebuffer screen;
  for (auto _ : state) {
    setup.explorer->Handle(Char('r'));
    setup.explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_FieldToggle)->Unit(benchmark::kMillisecond);

void BM_ZoomInAndBack(benchmark::State& state) {
  Setup setup;
  bgi::Framebuffer screen;
  for (auto _ : state) {
    ZoomInAndBack(*setup.explorer, screen);
  }
}
BENCHMARK(BM_ZoomInAndBack)->Unit(benchmark::kMillisecond);

void BM_ParameterStepUpAndDown(benchmark::State& state) {
  model::Problem problem;
  model::SetDefaults(problem);
  problem.formula = "k*cos(x)*y";
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  compute::Result run = compute::Solve(problem);
  const model::PlotData plot = *run.solved()->plot;
  const model::AxisScale scale = run.solved()->scale;
  std::unique_ptr<ui::Explorer> explorer = ui::Explorer::ForProblem(
      problem, plot, scale, messages::Language::German);
  explorer->Handle(Char('r'));
  for (int i = 0; i < 16; ++i) {
    explorer->Handle(Click(40 + 35 * i, 60 + 22 * i));
  }
  bgi::Framebuffer screen;
  for (auto _ : state) {
    explorer->Handle(Char(']'));
    explorer->Draw(screen);
    explorer->Handle(Char('['));
    explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_ParameterStepUpAndDown)->Unit(benchmark::kMillisecond);

// The phase explorer's parameter step: the pendulum dx/dt = y,
// dy/dt = -k*sin(x) with the field, nullclines, equilibria and 16
// trajectories (the first and 15 clicked), stepped up and down again.
void BM_PhaseParameterStepUpAndDown(benchmark::State& state) {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);
  problem.formulas[1] = "-k*sin(x)";
  problem.parameters = {{"k", real::StoreReal6(1.0L)}};
  compute::Result first = compute::Solve(problem);
  ui::PhaseExplorer explorer(model::OdeProblemOf(problem),
                             std::move(*first.solved()),
                             messages::Language::German);
  for (char key : {'r', 'n', 'e'}) {
    explorer.Handle(Char(key));
  }
  for (int i = 0; i < 15; ++i) {
    explorer.Handle(Click(40 + 37 * i, 60 + 24 * i));
  }
  if (explorer.solved().trajectories.size() != 16 ||
      explorer.solved().equilibria.empty()) {
    state.SkipWithError("the phase picture is not the one measured");
    return;
  }
  bgi::Framebuffer screen;
  for (auto _ : state) {
    explorer.Handle(Char(']'));
    explorer.Draw(screen);
    explorer.Handle(Char('['));
    explorer.Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_PhaseParameterStepUpAndDown)->Unit(benchmark::kMillisecond);

// The pendulum's phase explorer with the field and `added` trajectories
// clicked (besides the problem's own).
std::unique_ptr<ui::PhaseExplorer> PendulumWith(int added) {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);  // dx/dt = y, dy/dt = -sin(x)
  compute::Result first = compute::Solve(problem);
  auto explorer = std::make_unique<ui::PhaseExplorer>(
      model::OdeProblemOf(problem), std::move(*first.solved()),
      messages::Language::German);
  explorer->Handle(Char('r'));
  for (int i = 0; i < added; ++i) {
    explorer->Handle(Click(40 + 37 * i, 60 + 24 * i));
  }
  return explorer;
}

// The 16th trajectory: a click adds it and the picture is drawn (Backspace
// takes it away again, untimed).
void BM_PhaseAddSixteenthTrajectory(benchmark::State& state) {
  std::unique_ptr<ui::PhaseExplorer> explorer = PendulumWith(14);
  if (explorer->solved().trajectories.size() != 15) {
    state.SkipWithError("the phase picture is not the one measured");
    return;
  }
  const PictureEvent click = Click(40 + 37 * 14, 60 + 24 * 14);
  PictureEvent backspace;
  backspace.key = bgi::PictureKey::Backspace;
  bgi::Framebuffer screen;
  for (auto _ : state) {
    explorer->Handle(click);
    explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
    state.PauseTiming();
    explorer->Handle(backspace);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhaseAddSixteenthTrajectory)->Unit(benchmark::kMillisecond);

// N twice (on, then off again) with 16 trajectories, each drawn.
void BM_PhaseNullclinesToggle(benchmark::State& state) {
  std::unique_ptr<ui::PhaseExplorer> explorer = PendulumWith(15);
  if (explorer->solved().trajectories.size() != 16) {
    state.SkipWithError("the phase picture is not the one measured");
    return;
  }
  bgi::Framebuffer screen;
  for (auto _ : state) {
    explorer->Handle(Char('n'));
    explorer->Draw(screen);
    explorer->Handle(Char('n'));
    explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_PhaseNullclinesToggle)->Unit(benchmark::kMillisecond);

// The Brusselator's diagram over b from 0.5 to 4 with its cycles, the
// crosshair in the middle.
struct DiagramSetup {
  model::OdeProblem problem;
  compute::Diagram diagram;
  std::unique_ptr<ui::DiagramExplorer> explorer;

  DiagramSetup() : problem(compute::testing::Brusselator()) {
    compute::ContinuationOptions options;
    options.parameter = "b";
    options.from = 0.5;
    options.to = 4.0;
    diagram = *compute::Continue(problem, options).diagram();
    explorer = std::make_unique<ui::DiagramExplorer>(
        problem, diagram, 0, "", messages::Language::German);
    PictureEvent right;
    right.key = bgi::PictureKey::Right;
    explorer->Handle(right);
  }
};

void BM_DiagramZoomInAndBack(benchmark::State& state) {
  DiagramSetup setup;
  bgi::Framebuffer screen;
  for (auto _ : state) {
    ZoomInAndBack(*setup.explorer, screen);
  }
}
BENCHMARK(BM_DiagramZoomInAndBack)->Unit(benchmark::kMillisecond);

void BM_DiagramPhasePictureAndBack(benchmark::State& state) {
  DiagramSetup setup;
  bgi::Framebuffer screen;
  PictureEvent enter;
  enter.key = bgi::PictureKey::Enter;
  PictureEvent escape;
  escape.key = bgi::PictureKey::Escape;
  for (auto _ : state) {
    setup.explorer->Handle(enter);
    setup.explorer->Draw(screen);
    setup.explorer->Handle(escape);
    setup.explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_DiagramPhasePictureAndBack)->Unit(benchmark::kMillisecond);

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
  compute::Result first = compute::Solve(problem);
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
    explorer->Handle(Click(40 + 37 * i, 60 + 24 * i));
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
    ZoomInAndBack(*explorer, screen);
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
