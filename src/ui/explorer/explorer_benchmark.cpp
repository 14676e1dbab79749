// What a key costs in the explorer: the default problem with the slope
// field and 8 added solutions. BM_FieldToggle is a key that only redraws
// (R twice); BM_ZoomInAndBack recomputes every curve for another view and
// draws it (+, then 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "compute/solve.h"
#include "model/problem.h"
#include "ui/explorer/explorer.h"

namespace {

using bgi::PictureEvent;

PictureEvent Char(char c) {
  PictureEvent event;
  event.key = bgi::PictureKey::Character;
  event.character = c;
  return event;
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
    explorer = ui::Explorer::ForProblem(problem, *plot, scale);
    explorer->Handle(Char('r'));
    for (int i = 0; i < 8; ++i) {
      PictureEvent click;
      click.kind = PictureEvent::Kind::Click;
      click.x = 60 + 70 * i;
      click.y = 60 + 40 * i;
      explorer->Handle(click);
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
    setup.explorer->Handle(Char('+'));
    setup.explorer->Draw(screen);
    setup.explorer->Handle(Char('0'));
    setup.explorer->Draw(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_ZoomInAndBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
