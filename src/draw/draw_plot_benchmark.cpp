// Cost of one picture: drawing a full plot into the framebuffer, and
// encoding the framebuffer as PNG (what a file or kitty output pays).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bgi/png/png_image.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "model/screen_map.h"
#include "real/real6.h"

namespace draw {
namespace {

// x from −1 to 3, y from −1 to 1, and 5000 curve points on a sine.
std::unique_ptr<model::PlotData> FullPlot() {
  auto plot = std::make_unique<model::PlotData>();
  plot->axis_geometry = {19, 228, 619, 169, 19, 439, 150, 105};
  const char* x_labels[] = {"", " 1.0E+00", " 2.0E+00", " 3.0E+00"};
  const char* y_labels[] = {"-5.0E-01", "", " 5.0E-01", " 1.0E+00"};
  for (std::size_t i = 0; i < 4; ++i) {
    plot->x_labels[i].Assign(x_labels[i]);
    plot->y_labels[i].Assign(y_labels[i]);
  }
  model::AxisScale scale;
  scale.x_axis_min = real::StoreReal6(-1);
  scale.x_scale = real::StoreReal6(150);
  scale.y_axis_min = real::StoreReal6(-1);
  scale.y_scale = real::StoreReal6(210);
  const model::ScreenMap map(scale);
  for (int k = 0; k < model::kMaxRunPoints; ++k) {
    const double x = -1.0 + 4.0 * k / (model::kMaxRunPoints - 1);
    const double y = 0.9 * std::sin(2.0 * x);
    plot->points[static_cast<std::size_t>(k)] = {
        static_cast<std::uint16_t>(map.Column(x)),
        static_cast<std::uint16_t>(map.Row(y))};
  }
  plot->point_last = model::kMaxRunPoints - 1;
  return plot;
}

void BM_DrawPlot(benchmark::State& state) {
  const auto plot = FullPlot();
  bgi::Framebuffer screen;
  for (auto _ : state) {
    screen.Clear();
    DrawPlot(*plot, "0.9*2*cos(2*x)", testing::GermanBand(), screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_DrawPlot);

void BM_EncodePng(benchmark::State& state) {
  const auto plot = FullPlot();
  bgi::Framebuffer screen;
  DrawPlot(*plot, "0.9*2*cos(2*x)", testing::GermanBand(), screen);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bgi::EncodePng(screen));
  }
}
BENCHMARK(BM_EncodePng);

}  // namespace
}  // namespace draw

BENCHMARK_MAIN();
