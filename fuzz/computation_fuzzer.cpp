// Fuzz target: the whole run of one computation. The input is a parameter
// file; its problem is solved by compute::Solve (compiled and computed),
// drawn, written as a plot file and read back. Checks that a run ends (with
// a picture or a fault message), that its picture stays inside the limits of
// the plot record, and that the plot file holds exactly that picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "compute/solve.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "fuzz_check.h"
#include "fuzz_plot_compare.h"
#include "model/plot_data.h"
#include "real/real6.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  model::Problem problem;
  if (files::ParseParameters(bytes, "QKR.PAR", problem)) {
    return 0;
  }
  // The input dialog refuses x_min >= x_max before a run.
  if (!(real::LoadReal6(problem.x_min) < real::LoadReal6(problem.x_max))) {
    return 0;
  }
  static auto again = std::make_unique<model::PlotData>();
  static bgi::Framebuffer screen;
  const compute::Result run = compute::Solve(problem);
  if (run.compile_error() != nullptr) {
    return 0;
  }
  if (const compute::FaultAt* fault = run.fault()) {
    FUZZ_CHECK(real::RoundToReal6(fault->x) == fault->x);
    return 0;
  }
  FUZZ_CHECK(run.ok());
  const model::PlotData* plot = run.solved()->plot.get();
  FUZZ_CHECK(plot->point_last < model::kMaxRunPoints);
  FUZZ_CHECK(plot->x_label_last >= 1 &&
             plot->x_label_last <= model::kMaxLabelIndex);
  FUZZ_CHECK(plot->y_label_last >= 1 &&
             plot->y_label_last <= model::kMaxLabelIndex);
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  draw::DrawPlot(*plot, problem.formula, draw::testing::GermanBand(), screen);

  // What the save question writes must load again as the same picture.
  *again = model::PlotData{};
  std::string formula_again;
  auto error = files::ParsePlotFile(files::PlotFileText(problem.formula, *plot),
                                    "a.qkr", formula_again, *again);
  FUZZ_CHECK(!error);
  FUZZ_CHECK(formula_again == problem.formula);
  FUZZ_CHECK(fuzz::SameFileContent(*plot, *again));
  return 0;
}
