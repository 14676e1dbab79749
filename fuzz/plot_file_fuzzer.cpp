// Fuzz target: the plot-file reader and the drawing of what it accepts (what
// the load command does). The input is the file's bytes. Checks that a
// refused file leaves formula and plot unchanged, that an accepted one draws
// without fault and quickly, and that writing it gives a file that reads
// back to the same picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "files/plot_file.h"
#include "fuzz_check.h"
#include "fuzz_plot_compare.h"
#include "model/plot_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static auto plot = std::make_unique<model::PlotData>();
  static auto again = std::make_unique<model::PlotData>();
  static bgi::Framebuffer screen;
  *plot = model::PlotData{};
  plot->point_last = 7;
  std::string formula = "unchanged";
  auto error = files::ParsePlotFile(bytes, "a.qkr", formula, *plot);
  if (error) {
    FUZZ_CHECK(formula == "unchanged" && plot->point_last == 7);
    FUZZ_CHECK(error->path == "a.qkr");
    FUZZ_CHECK(error->line >= 1 && error->line <= static_cast<int>(size) + 1);
    return 0;
  }
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  draw::DrawPlot(*plot, formula, draw::testing::GermanBand(), screen);

  *again = model::PlotData{};
  std::string formula_again;
  FUZZ_CHECK(!files::ParsePlotFile(files::PlotFileText(formula, *plot), "a.qkr",
                                   formula_again, *again));
  FUZZ_CHECK(formula_again == formula);
  FUZZ_CHECK(fuzz::SameFileContent(*plot, *again));
  return 0;
}
