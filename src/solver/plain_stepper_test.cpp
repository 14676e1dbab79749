// Holds the tuned RkStep to the plain PlainRkStep: for a table of formulas
// and many start points, step sizes (both signs) and accuracies, both must
// give the same x + h, y4, y5 and s bit for bit, or the same fault.
#include "solver/plain_stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "formula/compile_formula.h"
#include "formula/evaluate_formula.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "solver/integrator.h"

namespace solver {
namespace {

using real::RoundToReal6;

// What one attempt produced: the fault (if any) and the values.
struct Outcome {
  std::optional<real::Fault> fault;
  long double x_next = 0.0L;
  StepAttempt values;
};

struct StepCase {
  long double x;
  long double y;
  long double h;
  long double accuracy;
};

template <typename F>
Outcome Tuned(F& f, const StepCase& c) {
  Outcome out;
  out.fault = real::RunWithRecoveryPoint([&] {
    SolverState state;
    state.x = c.x;
    state.y = c.y;
    out.values = RkStep(f, state, c.h, c.accuracy);
    out.x_next = state.x_next;
  });
  return out;
}

template <typename F>
Outcome Plain(F& f, const StepCase& c) {
  Outcome out;
  out.fault = real::RunWithRecoveryPoint([&] {
    const PlainAttempt attempt = PlainRkStep(f, c.x, c.y, c.h, c.accuracy);
    out.values = attempt.values;
    out.x_next = attempt.x_next;
  });
  return out;
}

// The 80 value bits of an extended number (the rest is padding).
bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

// Empty when both agree, else what differs.
std::string Difference(const Outcome& tuned, const Outcome& plain) {
  if (tuned.fault != plain.fault) {
    auto number = [](const std::optional<real::Fault>& fault) {
      return std::to_string(fault ? real::FaultNumber(*fault) : 0);
    };
    return "fault " + number(tuned.fault) + " vs " + number(plain.fault);
  }
  if (tuned.fault) {
    return "";
  }
  const struct {
    const char* name;
    long double a;
    long double b;
  } fields[] = {{"x_next", tuned.x_next, plain.x_next},
                {"y4", tuned.values.y4, plain.values.y4},
                {"y5", tuned.values.y5, plain.values.y5},
                {"s", tuned.values.s, plain.values.s}};
  for (const auto& field : fields) {
    if (!SameBits(field.a, field.b)) {
      return std::string(field.name) + " differs";
    }
  }
  return "";
}

// A formula compiled as the program compiles it, evaluated without cache.
class Formula {
 public:
  explicit Formula(const std::string& text)
      : compiled_(formula::CompileFormula(text)) {}
  bool ok() const { return compiled_.ok(); }
  long double operator()(long double x, long double y) const {
    return formula::EvaluateFormulaAt(compiled_.code, static_cast<double>(x),
                                      static_cast<double>(y));
  }

 private:
  formula::CompileResult compiled_;
};

// A small fixed-seed generator (the same cases on every run).
class Lcg {
 public:
  // Uniform in [0, 1).
  long double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<long double>(state_ >> 11) * 0x1p-53L;
  }
  // log-uniform in [low, high), both positive.
  long double LogUniform(long double low, long double high) {
    return low * std::pow(high / low, Next());
  }
  long double Sign() { return Next() < 0.5L ? -1.0L : 1.0L; }

 private:
  std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

const char* const kFormulas[] = {
    "cos(x)*y",
    "x*x-y",
    "1/(x-1)",
    "sqrt(y)",
    "exp(y)",
    "y*y",
    "sin(x*y)+ln(abs(x)+1)",
    "frac(100000*x)",
    "1000*cos(100*x)",
    "tan(x)",
    "-y/(x+0.001)",
    "arctan(y)-x",
    "0*x",
    "log(sqr(y)+1)*int(x)",
};

TEST(PlainStepperTest, AgreesWithTheTunedStepperOnChosenSteps) {
  struct Row {
    const char* formula;
    StepCase step;
  } rows[] = {
      // A smooth problem forward and backward; backward with a negative
      // accuracy gives a real s, with a positive one the root faults.
      {"cos(x)*y", {0.0L, 1.0L, 0.1L, 1e-9L}},
      {"cos(x)*y", {1.0L, 1.0L, -0.1L, -1e-9L}},
      {"cos(x)*y", {1.0L, 1.0L, -0.1L, 1e-9L}},
      {"x*x-y", {-3.0L, 2.0L, 0.5L, 1e-6L}},
      {"x*x-y", {3.0L, 2.0L, -0.5L, -1e-6L}},
      // Both orders agree exactly: s is 1, whatever h and e.
      {"0*x", {0.0L, 5.0L, -0.25L, 1e-9L}},
      // Accuracy 0.
      {"x", {0.0L, 0.0L, 0.5L, 0.0L}},
      // A stage lands on the pole (x + h/2 = 1): division by zero.
      {"1/(x-1)", {0.5L, 0.0L, 1.0L, 1e-6L}},
      {"1/(x-1)", {1.5L, 0.0L, -1.0L, -1e-6L}},
      // Overflow in a stage, and the root of a negative argument.
      {"exp(y)", {0.0L, 11000.0L, 0.1L, 1e-6L}},
      {"sqrt(y)", {0.0L, 0.0L, -1.0L, 1e-6L}},
      // A steep problem with a tiny and with a large step.
      {"1000*cos(100*x)", {0.0L, 0.0L, 1e-6L, 1e-9L}},
      {"1000*cos(100*x)", {10.0L, 0.0L, -10.0L, -1e-9L}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.formula << " x=" << static_cast<double>(row.step.x)
                 << " h=" << static_cast<double>(row.step.h));
    Formula f(row.formula);
    ASSERT_TRUE(f.ok());
    StepCase c = row.step;
    for (long double* value : {&c.x, &c.y, &c.h, &c.accuracy}) {
      *value = RoundToReal6(*value);
    }
    EXPECT_EQ(Difference(Tuned(f, c), Plain(f, c)), "");
  }
}

TEST(PlainStepperTest, AgreesWithTheTunedStepperOnManySteps) {
  constexpr int kStepsPerFormula = 4000;
  Lcg random;
  int backward_finished = 0;
  int faulted = 0;
  for (const char* text : kFormulas) {
    Formula f(text);
    ASSERT_TRUE(f.ok()) << text;
    for (int i = 0; i < kStepsPerFormula; ++i) {
      StepCase c;
      c.x = RoundToReal6(20.0L * random.Next() - 10.0L);
      c.y = RoundToReal6(random.Sign() * random.LogUniform(1e-6L, 1e3L));
      c.h = RoundToReal6(random.Sign() * random.LogUniform(1e-7L, 4.0L));
      // Backward steps get either sign of accuracy (see the rows above).
      const long double sign = c.h > 0 ? 1.0L : random.Sign();
      c.accuracy = RoundToReal6(sign * random.LogUniform(1e-12L, 1e-1L));
      const Outcome tuned = Tuned(f, c);
      const std::string difference = Difference(tuned, Plain(f, c));
      if (!difference.empty()) {
        ADD_FAILURE() << text << " x=" << static_cast<double>(c.x)
                      << " y=" << static_cast<double>(c.y)
                      << " h=" << static_cast<double>(c.h)
                      << " e=" << static_cast<double>(c.accuracy) << ": "
                      << difference;
        return;
      }
      faulted += tuned.fault.has_value();
      backward_finished += !tuned.fault && c.h < 0;
    }
  }
  // The sweep reached both outcomes and finished many backward steps.
  EXPECT_GT(faulted, 100);
  EXPECT_GT(backward_finished, 1000);
}

}  // namespace
}  // namespace solver
