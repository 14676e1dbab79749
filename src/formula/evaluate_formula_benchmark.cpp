// EvaluateFormula against hand-written long double code that makes the same
// Real6 stores, for the formulas of a typical run; EvaluateNamedFormula
// against hand-written double code for the Lorenz system.

#include <cmath>

#include <benchmark/benchmark.h>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace {

using real::RoundToReal6;

// ShortByHand and LongByHand repeat these two formulas operation by operation; a change here needs
// the same change there, or the timings no longer compare like with like.
constexpr const char* kShort = "cos(x)*y";
constexpr const char* kLong = "sin(x)*y-x/(1+sqr(y))+exp(-abs(x))";

// Arguments as in a run: x walks the range, y stays moderate.
struct Arguments {
  long double x = RoundToReal6(-8.0L);
  long double y = RoundToReal6(0.371815228151L);
  // The step is 1/1024, so x stays exact in a Real6 and rounding adds no drift. The walk visits -8
  // to 8 inclusive, 16385 values, and then starts again.
  void Advance() {
    x = RoundToReal6(x + 0.0009765625L);
    if (x > 8.0L) {
      x = -8.0L;
    }
  }
};

long double ShortByHand(long double x, long double y) {
  // The cosine is rounded before the product, as the evaluator rounds after each operation; a
  // single rounding at the end could give another result.
  return RoundToReal6(RoundToReal6(cosl(x)) * y);
}

long double LongByHand(long double x, long double y) {
  const long double a = RoundToReal6(RoundToReal6(sinl(x)) * y);
  const long double sqr = RoundToReal6(y * y);
  const long double denominator = RoundToReal6(1.0L + sqr);
  // Stands for the divisor test that the evaluator's division makes. Here the denominator is 1
  // plus a square, so the branch is never taken, but its cost belongs in the comparison.
  if (denominator == 0.0L) {
    real::RaiseFault(x == 0.0L ? real::Fault::InvalidOperation
                               : real::Fault::DivisionByZero);
  }
  const long double b = RoundToReal6(x / denominator);
  // Subtracting from 0 gives +0 for x = 0, where a plain minus would give -0. Neither abs nor the
  // sign change needs rounding, as both are exact.
  const long double c = RoundToReal6(expl(0.0L - fabsl(x)));
  return RoundToReal6(RoundToReal6(a - b) + c);
}

// Compiles before the timed loop, so that evaluation alone is measured. The early return matters:
// a failed compilation leaves code that must not be evaluated. No function cache is passed, so
// sines and exponentials are computed afresh in every iteration.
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

// The function is a template argument rather than a pointer passed at run time, so the compiler
// can inline it into the loop.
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
    // Keeps the compiler from dropping a walk whose values nothing else uses.
    benchmark::DoNotOptimize(arguments.x);
    arguments.Advance();
  }
}

// The Lorenz system's right-hand side as named formulas in binary64, against
// the same arithmetic written by hand, at points along a trajectory-like
// walk.
constexpr const char* kLorenz[] = {"sigma*(y-x)", "x*(rho-z)-y", "x*y-beta*z"};
// In the order of the parameter names in LorenzCode: sigma, rho, beta.
constexpr double kLorenzParameters[] = {10.0, 28.0, 8.0 / 3.0};

struct LorenzState {
  double v[3] = {1.0, 1.0, 20.0};
  // One Euler step of 0.001. All three derivatives are taken before any coordinate moves; from (1,
  // 1, 20) they are 0, 7 and about -52.33, which leads to about (1, 1.007, 19.948).
  void Advance() {
    const double d[3] = {10.0 * (v[1] - v[0]), v[0] * (28.0 - v[2]) - v[1],
                         v[0] * v[1] - 8.0 / 3.0 * v[2]};
    for (int i = 0; i < 3; ++i) {
      v[i] += 0.001 * d[i];
    }
  }
};

struct LorenzCode {
  formula::CodeField code[3];
  bool ok = true;
  // The values are later passed without names, so the order of the names here must match point.v
  // and kLorenzParameters. `ok` stays true only if all three formulas compile.
  LorenzCode() {
    const formula::SymbolTable symbols = {
        .variables = {"x", "y", "z"},
        .parameters = {"sigma", "rho", "beta"},
        .definitions = {}};
    for (int i = 0; i < 3; ++i) {
      const formula::CompileResult compiled =
          formula::CompileNamedFormula(kLorenz[i], symbols);
      ok = ok && compiled.ok();
      code[i] = compiled.code;
    }
  }
};

void BM_NamedLorenz(benchmark::State& state) {
  const LorenzCode lorenz;
  if (!lorenz.ok) {
    state.SkipWithError("formula does not compile");
    return;
  }
  LorenzState point;
  for (auto _ : state) {
    const formula::NamedValues values{0.0, point.v, kLorenzParameters, {}};
    // One iteration evaluates the whole right-hand side, three formulas, as does one iteration of
    // BM_HandWrittenLorenz.
    for (const formula::CodeField& code : lorenz.code) {
      benchmark::DoNotOptimize(formula::EvaluateNamedFormula(code, values));
    }
    point.Advance();
  }
}

void BM_NamedLorenzDual(benchmark::State& state) {
  const LorenzCode lorenz;
  if (!lorenz.ok) {
    state.SkipWithError("formula does not compile");
    return;
  }
  LorenzState point;
  // One place for each of x, y and z. The three formulas share this array and d_dt, since the
  // results are timed and not checked.
  double gradient[3];
  double d_dt = 0.0;
  for (auto _ : state) {
    const formula::NamedValues values{0.0, point.v, kLorenzParameters, {}};
    for (const formula::CodeField& code : lorenz.code) {
      benchmark::DoNotOptimize(
          formula::EvaluateNamedFormulaDual(code, values, {}, gradient, d_dt));
    }
    benchmark::DoNotOptimize(gradient);
    point.Advance();
  }
}

void BM_HandWrittenLorenz(benchmark::State& state) {
  LorenzState point;
  for (auto _ : state) {
    const double* p = kLorenzParameters;
    const double x = point.v[0], y = point.v[1], z = point.v[2];
    // The same expressions as in kLorenz, with p[0], p[1] and p[2] for sigma, rho and beta.
    benchmark::DoNotOptimize(p[0] * (y - x));
    benchmark::DoNotOptimize(x * (p[1] - z) - y);
    benchmark::DoNotOptimize(x * y - p[2] * z);
    point.Advance();
  }
}

// The walk alone, to subtract from the three above.
void BM_LorenzWalkOnly(benchmark::State& state) {
  LorenzState point;
  for (auto _ : state) {
    benchmark::DoNotOptimize(point.v);
    point.Advance();
  }
}

BENCHMARK(BM_ArgumentsOnly);
BENCHMARK(BM_EvaluatorShort);
// Name replaces the template spelling in the output, so that the row reads like its evaluator
// counterpart.
BENCHMARK(BM_HandWritten<ShortByHand>)->Name("BM_HandWrittenShort");
BENCHMARK(BM_EvaluatorLong);
BENCHMARK(BM_HandWritten<LongByHand>)->Name("BM_HandWrittenLong");
BENCHMARK(BM_LorenzWalkOnly);
BENCHMARK(BM_NamedLorenz);
BENCHMARK(BM_NamedLorenzDual);
BENCHMARK(BM_HandWrittenLorenz);

}  // namespace

BENCHMARK_MAIN();
