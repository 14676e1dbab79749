// EvaluateFormula against hand-written long double code that makes the same
// Real6 stores, for the formulas of a typical run.

#include <cmath>

#include <benchmark/benchmark.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace {

using real::RoundToReal6;

constexpr const char* kShort = "cos(x)*y";
constexpr const char* kLong = "sin(x)*y-x/(1+sqr(y))+exp(-abs(x))";

// Arguments as in a run: x walks the range, y stays moderate.
struct Arguments {
  long double x = RoundToReal6(-8.0L);
  long double y = RoundToReal6(0.371815228151L);
  void Advance() {
    x = RoundToReal6(x + 0.0009765625L);
    if (x > 8.0L) {
      x = -8.0L;
    }
  }
};

long double ShortByHand(long double x, long double y) {
  return RoundToReal6(RoundToReal6(cosl(x)) * y);
}

long double LongByHand(long double x, long double y) {
  const long double a = RoundToReal6(RoundToReal6(sinl(x)) * y);
  const long double sqr = RoundToReal6(y * y);
  const long double denominator = RoundToReal6(1.0L + sqr);
  if (denominator == 0.0L) {
    real::RaiseFault(x == 0.0L ? real::Fault::InvalidOperation
                               : real::Fault::DivisionByZero);
  }
  const long double b = RoundToReal6(x / denominator);
  const long double c = RoundToReal6(expl(0.0L - fabsl(x)));
  return RoundToReal6(RoundToReal6(a - b) + c);
}

void BM_Evaluator(benchmark::State& state, const char* formula) {
  const formula::CompileResult compiled = formula::CompileFormula(formula);
  if (!compiled.ok()) {
    state.SkipWithError("formula does not compile");
    return;
  }
  Arguments arguments;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        formula::EvaluateFormula(compiled.code, arguments.x, arguments.y));
    arguments.Advance();
  }
}

template <long double (*ByHand)(long double, long double)>
void BM_HandWritten(benchmark::State& state) {
  Arguments arguments;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ByHand(arguments.x, arguments.y));
    arguments.Advance();
  }
}

void BM_EvaluatorShort(benchmark::State& state) {
  BM_Evaluator(state, kShort);
}
void BM_EvaluatorLong(benchmark::State& state) {
  BM_Evaluator(state, kLong);
}

// The loop that moves the arguments, alone, to subtract from both.
void BM_ArgumentsOnly(benchmark::State& state) {
  Arguments arguments;
  for (auto _ : state) {
    benchmark::DoNotOptimize(arguments.x);
    arguments.Advance();
  }
}

BENCHMARK(BM_ArgumentsOnly);
BENCHMARK(BM_EvaluatorShort);
BENCHMARK(BM_HandWritten<ShortByHand>)->Name("BM_HandWrittenShort");
BENCHMARK(BM_EvaluatorLong);
BENCHMARK(BM_HandWritten<LongByHand>)->Name("BM_HandWrittenLong");

}  // namespace

BENCHMARK_MAIN();
