// Pins the complete results of a table of varied computation runs: the
// fault, the fault message, the working point, every stored pixel, the
// axis geometry, the labels and the axis scale. Any speed work on the Real6
// rounding, the evaluator or the stepper must leave every bit of them as it
// is; a digest that changes means a result changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "formula/compile_formula.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "real/real6.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"

namespace solver {
namespace {

// FNV-1a over the bytes that make up a run's outcome.
class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    }
  }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  // The ten significant bytes of an extended value (not its padding).
  void AddExtended(long double value) { Add(&value, 10); }
  void AddText(std::string_view text) {
    AddValue(text.size());
    Add(text.data(), text.size());
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::uint64_t DigestOf(const RunResult& result,
                       const SolverState& state,
                       const model::PlotData& plot,
                       const model::AxisScale& scale) {
  Digest digest;
  // The pins were taken over the fault's number and the three lines of its
  // German box text (CP437), as the run once reported it.
  digest.AddValue(static_cast<std::int16_t>(
      result.fault ? real::FaultNumber(*result.fault) : 0));
  if (result.fault) {
    for (const std::string& line :
         messages::ToCp437(messages::FaultMessageLines(
             *result.fault, result.x, result.y, messages::Language::German))) {
      digest.AddText(line);
    }
  }
  for (long double value : {state.x, state.y, state.x_next, state.y_next,
                            state.y_low, state.y_high}) {
    digest.AddExtended(value);
  }
  if (result.ok()) {
    digest.AddValue(plot.point_last);
    digest.Add(plot.points.data(),
               (plot.point_last + 1u) * sizeof(model::PlotPoint));
    digest.AddValue(plot.axis_geometry);
    digest.AddValue(plot.x_label_last);
    digest.AddValue(plot.y_label_last);
    for (int i = 0; i <= plot.x_label_last; ++i) {
      digest.AddText(plot.x_labels[i].View());
    }
    for (int i = 0; i <= plot.y_label_last; ++i) {
      digest.AddText(plot.y_labels[i].View());
    }
    digest.AddValue(scale);
  }
  return digest.Value();
}

struct PinnedRun {
  const char* formula;
  long double x_min, x_max, y_start, accuracy;
  std::optional<real::Fault> fault;
  int point_last;  // only for a completed run
  std::uint64_t digest;
};

// Recorded with the straightforward memory-based Real6 store, before any
// speed work. Do not update these values to make a change pass.
const PinnedRun kPinnedRuns[] = {
    // The default problem, and the same at accuracy 0.
    {"cos(x)*y", -8, 0, 0.3718L, 1e-9L, std::nullopt, 263,
     0xD04A6088D50813E7ULL},
    {"cos(x)*y", -8, 0, 0.3718L, 0, std::nullopt, 1272, 0xE88C138259CC4D29ULL},
    // The step sits at its lower bound: a million attempts per pass.
    {"frac(100000*x)", 0, 1, 0, 0, std::nullopt, 1019, 0x3E373B7FBC06AE06ULL},
    // Negative accuracy: 207 at the first differing attempt, or a normal end.
    {"cos(x)*y", -8, 0, 0.3718L, -1e-9L, real::Fault::InvalidOperation, 0,
     0x217FC669C2F3CE05ULL},
    {"0", -1, 2, 0.25L, -1e-9L, std::nullopt, 100, 0xA6F64AB524D69F7FULL},
    // Faults 200, 205 and 207.
    {"1/x", 0, 1, 2.0006L, 1e-9L, real::Fault::DivisionByZero, 0,
     0x6BB7665812EBF65DULL},
    {"exp(y)", 0.5L, 1, 100, 1e-9L, real::Fault::Overflow, 0,
     0xBBFE3866FB5332EBULL},
    {"y*y", 0, 2, 1, 1e-8L, real::Fault::Overflow, 0, 0x60AF65524EF5A9F3ULL},
    {"sqrt(x)", -1, 1, 0, 1e-9L, real::Fault::InvalidOperation, 0,
     0xC225584EC78EAA31ULL},
    // The step-too-small and range-too-narrow mends.
    {"0", 1e6L, 1e6L + 1e-5L, -12.25L, 1e-9L, real::Fault::StepTooSmall, 0,
     0x8C244990CA6AB136ULL},
    {"0", 0, 1, 1e20L, 1e-9L, real::Fault::RangeTooNarrow, 0,
     0xF6493DACB7C801B7ULL},
    // A steep curve that stops at 5000 points.
    {"1000*cos(1000*x)", 0, 1, 0, 1e-4L, std::nullopt, 4999,
     0x0BBE4E5195928FDAULL},
    // Every function of the language, constants of all kinds.
    {"sin(x)*y-x/(1+sqr(y))+exp(-abs(x))", -3, 5, 1, 1e-5L, std::nullopt, 834,
     0x8C5734E0A23C3563ULL},
    {"tan(x/4)+arctan(y)-ln(1+sqr(x))*log(2+abs(y))+sqrt(1+abs(x*y))", 0, 3,
     0.5L, 1e-9L, std::nullopt, 100, 0xC558F194EB335E5FULL},
    {"-2.5*X+y/3-(x - -1)*1.5e-3", -1, 3, -0.02L, 1e-5L, std::nullopt, 15,
     0x60CEA84DCF901185ULL},
    {"x*1E-30*y+1E-45*x-0.1", -0.003L, 0.004L, 7, 0.5L, std::nullopt, 100,
     0xD6E1EB957495E72AULL},
};

TEST(RunRegressionTest, ResultsStayBitForBit) {
  for (const PinnedRun& pinned : kPinnedRuns) {
    SCOPED_TRACE(testing::Message()
                 << pinned.formula << " from "
                 << static_cast<double>(pinned.x_min) << " accuracy "
                 << static_cast<double>(pinned.accuracy));
    const model::Problem problem{pinned.formula, real::StoreReal6(pinned.x_min),
                                 real::StoreReal6(pinned.x_max),
                                 real::StoreReal6(pinned.y_start),
                                 real::StoreReal6(pinned.accuracy)};
    const formula::CompileResult compiled =
        formula::CompileFormula(problem.formula);
    ASSERT_TRUE(compiled.ok());
    model::PlotData plot;
    model::AxisScale scale;
    SolverState state;
    const RunResult result = ComputeFirstPicture(
        FormulaSlope(compiled.code), InputOf(problem), plot, scale, state);
    EXPECT_EQ(result.fault, pinned.fault);
    if (result.ok()) {
      EXPECT_EQ(plot.point_last, pinned.point_last);
    }
    EXPECT_EQ(DigestOf(result, state, plot, scale), pinned.digest);
  }
}

}  // namespace
}  // namespace solver
