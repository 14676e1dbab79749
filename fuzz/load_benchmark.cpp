// The heaviest work the program can be given, timed over the whole run of
// one picture: compute::Solve (compile, range pass, scaling, sampling pass),
// draw and write the plot file text. Each case must finish, with a picture
// or a fault message; the counters show which and how many points were
// stored.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bgi/framebuffer.h"
#include "compute/solve.h"
#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "files/plot_file.h"
#include "formula/compile_formula.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "real/real6.h"

namespace {

struct LoadCase {
  const char* name;
  std::string formula;
  long double x_min, x_max, y_start, accuracy;
};

// '(' × 127, x, ')' × 127: the deepest nesting 255 characters allow.
std::string DeepestNesting() {
  return std::string(127, '(') + "x" + std::string(127, ')');
}

// 128 single-digit constants joined by operators: the densest code of 255
// characters (four bytes per character, 1024 bytes of code), alternating
// "*" and "+" so that both precedence levels work.
std::string DensestDigits() {
  std::string text = "9";
  for (int i = 1; i < 128; ++i) {
    text += (i % 2 != 0 ? "*" : "+");
    text += static_cast<char>('1' + i % 9);
  }
  return text;
}

// A 255-character formula using every function, nested, so that each
// evaluation runs the longest code of real operations.
std::string LongestMixed() {
  std::string text = "sin(x)*cos(y)+arctan(x-y)-exp(-abs(x))+ln(1+sqr(y))";
  while (text.size() + 30 <= 255) {
    text += "+sqrt(abs(log(1+sqr(x*y))))";
  }
  return text;
}

const LoadCase kCases[] = {
    {"accuracy_0_wide_range", "cos(x)*y", -1000, 1000, 1, 0},
    {"accuracy_0_frac", "frac(100000*x)", 0, 1, 0, 0},
    {"steep_5000_points", "1000*cos(100*x)", 0, 10, 0, 1e-9L},
    {"pole_min_step", "1/(x-1.0000001)", 0, 2, 0, 1e-6L},
    {"nesting_127", DeepestNesting(), -8, 8, 1, 1e-9L},
    {"densest_digits", DensestDigits(), 0, 1, 0, 0},
    {"longest_mixed", LongestMixed(), -3, 3, 1, 1e-9L},
};

void BM_Road(benchmark::State& state, const LoadCase& c) {
  const model::Problem problem{
      c.formula, real::StoreReal6(c.x_min), real::StoreReal6(c.x_max),
      real::StoreReal6(c.y_start), real::StoreReal6(c.accuracy)};
  bgi::Framebuffer screen;
  std::optional<compute::Result> result;
  for (auto _ : state) {
    result = compute::Solve(problem);
    if (result->compile_error() != nullptr) {
      break;
    }
    if (const compute::Solved* solved = result->solved()) {
      screen.Clear();
      draw::DrawPlot(*solved->plot, problem.formula,
                     draw::testing::GermanBand(), screen);
      benchmark::DoNotOptimize(
          files::PlotFileText(problem.formula, *solved->plot));
    }
  }
  if (!result || result->compile_error() != nullptr) {
    state.SkipWithError("the formula does not compile");
    return;
  }
  const compute::FaultAt* fault = result->fault();
  state.counters["length"] = static_cast<double>(c.formula.size());
  state.counters["fault"] = fault ? real::FaultNumber(fault->kind) : 0;
  state.counters["points"] =
      result->ok() ? result->solved()->plot->point_last + 1 : 0;
}

void BM_Compile(benchmark::State& state, const LoadCase& c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(formula::CompileFormula(c.formula).code_length);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const LoadCase& c : kCases) {
    benchmark::RegisterBenchmark(("whole_run/" + std::string(c.name)).c_str(),
                                 BM_Road, c)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("compile/" + std::string(c.name)).c_str(),
                                 BM_Compile, c)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
