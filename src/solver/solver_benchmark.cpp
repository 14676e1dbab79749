// Complete computations with the exact Real6 arithmetic and the formula
// interpreter, beside the same algorithm in native double with the formula
// hand-coded. Prints the time per Runge–Kutta attempt of both and their
// ratio for each case.
//
// Figures (RelWithDebInfo, CPU time per attempt, shared 2-core machine under
// load, so a few percent of noise), exact / native:
//   (a) cos(x)*y, e = 1E-9   ~890 ns / ~100 ns   ≈ 9×
//   (b) cos(x)*y, e = 0      ~810 ns /  ~73 ns   ≈ 11×
//   (c) frac(100000*x), e=0  ~200 ns /  ~28 ns   ≈ 7×  (0.4 s per run)
// (a) and (b) are dominated by glibc's cosl (about 70% of the instructions;
// four of the six slopes of an attempt need a new cosine, the others come
// from the run's FunctionCache). In (c) what remains is the evaluator's
// dispatch and the ~20 Real6 roundings per attempt, each a trip of the value
// from the x87 unit through memory to the integer unit and back, plus the
// pixel mapping of every accepted point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"

namespace {

struct Case {
  const char* name;
  const char* formula;
  double x_min, x_max, y_start, accuracy;
  double (*native)(double x, double y);
};

double NativeCosTimesY(double x, double y) {
  return std::cos(x) * y;
}

double NativeFrac(double x, double) {
  const double v = 100000 * x;
  return v - std::trunc(v);
}

const Case kCases[] = {
    {"a_cos_accuracy_1e-9", "cos(x)*y", -8, 0, 0.3718, 1e-9, NativeCosTimesY},
    {"b_cos_accuracy_0", "cos(x)*y", -8, 0, 0.3718, 0, NativeCosTimesY},
    {"c_frac_accuracy_0", "frac(100000*x)", 0, 1, 0, 0, NativeFrac},
};

model::Problem ProblemOf(const Case& c) {
  return {c.formula, real::StoreReal6(c.x_min), real::StoreReal6(c.x_max),
          real::StoreReal6(c.y_start), real::StoreReal6(c.accuracy)};
}

// The step control of the solver in plain double, two passes, the second
// one mapping each accepted point to a pixel as the sampling pass does.
struct NativeRun {
  long attempts = 0;
  int points = 0;
};

NativeRun RunNative(const Case& c) {
  NativeRun run;
  const double range = c.x_max - c.x_min;
  double y_low = c.y_start, y_high = c.y_start;
  for (int pass = 0; pass < 2; ++pass) {
    double x = c.x_min, y = c.y_start, h = range / 100;
    int last_col = -1, last_row = -1;
    do {
      for (;;) {
        ++run.attempts;
        auto f = c.native;
        const double k1 = f(x, y);
        const double k2 = f(x + h / 2, y + h * k1 / 2);
        const double k3 = f(x + h / 2, y + h * (k1 + k2) / 4);
        const double k4 = f(x + h, y + h * (-k2 + 2 * k3));
        const double k5 =
            f(x + h * 2 / 3, y + h * (7 * k1 + 10 * k2 + k4) / 27);
        const double k6 = f(
            x + h / 5,
            y + h * (28 * k1 - 125 * k2 + 546 * k3 + 54 * k4 - 378 * k5) / 625);
        const double y4 = y + h * (k1 + 4 * k3 + k4) / 6;
        const double y5 =
            y + h * (14 * k1 + 35 * k4 + 162 * k5 + 125 * k6) / 336;
        const double s =
            y4 == y5
                ? 1
                : std::sqrt(std::sqrt(h * c.accuracy / std::fabs(y4 - y5)));
        const double h_used = h;
        if (s < 1) {
          h = s > 0.5 ? s * h : h / 2;
        }
        if (h < range / 1000000) {
          h = range / 1000000;
        }
        if (s >= 1 || h <= range / 999999) {
          if (s >= 2) {
            h = 2 * h;
          } else if (s >= 1) {
            h = s * h;
          }
          x += h_used;
          y = y5;
          break;
        }
      }
      if (pass == 0) {
        y_low = std::min(y_low, y);
        y_high = std::max(y_high, y);
      } else {
        const int col =
            static_cast<int>(std::lrint((x - c.x_min) * 600 / range));
        const int row = static_cast<int>(
            std::lrint((y - y_low) * 420 / (y_high - y_low + 1e-300)));
        if (col != last_col || row != last_row) {
          last_col = col;
          last_row = row;
          ++run.points;
        }
      }
    } while (x < c.x_max && run.points < 5000);
  }
  return run;
}

// Attempts of one exact run (six evaluations each).
long ExactAttempts(const Case& c, const formula::CodeField& code) {
  long calls = 0;
  auto f = [&](long double x, long double y) {
    ++calls;
    return formula::EvaluateFormula(code, x, y);
  };
  model::PlotData plot;
  model::AxisScale scale;
  solver::SolverState state;
  solver::ComputeFirstPicture(f, solver::InputOf(ProblemOf(c)), plot, scale,
                              state);
  return calls / 6;
}

void BM_Exact(benchmark::State& state, const Case& c) {
  const model::Problem problem = ProblemOf(c);
  const formula::CodeField code = formula::CompileFormula(c.formula).code;
  model::PlotData plot;
  model::AxisScale scale;
  solver::SolverState solver_state;
  for (auto _ : state) {
    const solver::RunResult result = solver::ComputeFirstPicture(
        solver::FormulaSlope(code), solver::InputOf(problem), plot, scale,
        solver_state);
    benchmark::DoNotOptimize(result.fault);
  }
  state.counters["attempts"] = static_cast<double>(ExactAttempts(c, code));
  state.counters["points"] = plot.point_last + 1;
}

void BM_Native(benchmark::State& state, const Case& c) {
  NativeRun run;
  for (auto _ : state) {
    run = RunNative(c);
    benchmark::DoNotOptimize(run.points);
  }
  state.counters["attempts"] = static_cast<double>(run.attempts);
}

// Prints the per-attempt times and the exact/native ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto attempts = run.counters.find("attempts");
      if (run.run_type != Run::RT_Iteration || attempts == run.counters.end()) {
        continue;
      }
      // CPU time, since the machine is shared; reported in milliseconds.
      ns_per_attempt_[run.benchmark_name()] =
          run.GetAdjustedCPUTime() * 1e6 / attempts->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-22s %14s %14s %8s\n", "case", "exact ns/att",
                "native ns/att", "ratio");
    for (const Case& c : kCases) {
      const double exact = ns_per_attempt_["exact/" + std::string(c.name)];
      const double native = ns_per_attempt_["native/" + std::string(c.name)];
      std::printf("%-22s %14.1f %14.1f %8.2f\n", c.name, exact, native,
                  native > 0 ? exact / native : 0.0);
    }
  }

 private:
  std::map<std::string, double> ns_per_attempt_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark(("exact/" + std::string(c.name)).c_str(),
                                 BM_Exact, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("native/" + std::string(c.name)).c_str(),
                                 BM_Native, c)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
