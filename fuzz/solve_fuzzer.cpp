// Fuzz target: the computation service. The input's first 18 bytes
// choose a problem's numbers, a view (none, narrow, far away, across zero),
// up to three added start points and a cancel; the rest is the formula.
// compute::Solve runs it several ways, and the results must agree:
//   - without a view, the Fault state is exactly the solver's own fault of
//     the first picture, and a solved picture is exactly its record;
//   - points of every curve rise in x; a traced curve stays inside the
//     view's x range but for its start and its two ends, and reaches the
//     columns of both edges when nothing stopped it;
//   - each added curve is the same when solved alone: a fault ends only its
//     own curve;
//   - a progress callback that never cancels changes nothing and reports a
//     rising fraction in [0, 1]; one that cancels after N calls gives the
//     Cancelled state exactly when there was an (N + 1)-th call.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/solve.h"
#include "compute/trace_curve.h"
#include "formula/compile_formula.h"
#include "fuzz_check.h"
#include "fuzz_plot_compare.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "real/real6.h"
#include "solver/first_picture.h"
#include "solver/formula_slope.h"

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kMaxFormula = 255;

// Reads the header bytes; past the input's end every byte is 0.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t Next() {
    return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0;
  }
  int Signed() { return static_cast<std::int8_t>(Next()); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

long double PowerOfTen(int exponent) {
  long double value = 1.0L;
  for (int i = 0; i < exponent; ++i) {
    value *= 10.0L;
  }
  for (int i = 0; i > exponent; --i) {
    value /= 10.0L;
  }
  return value;
}

struct Case {
  model::Problem problem;
  compute::SolveOptions options;
  int cancel_after = -1;  // no cancelling run when negative
};

// Short ranges and accuracies no finer than 1e-8 keep every run quick.
Case DecodeCase(std::string_view bytes) {
  ByteReader in(bytes.substr(0, std::min(bytes.size(), kHeaderSize)));
  const long double x_min = in.Signed() / 8.0L;
  const long double width = (1 + in.Next() % 8) * PowerOfTen(in.Next() % 3 - 1);
  const long double y_start = in.Signed() / 16.0L;
  const long double accuracy = PowerOfTen(-3 - in.Next() % 6);
  Case c;
  c.problem = {std::string(bytes.substr(std::min(bytes.size(), kHeaderSize),
                                        kMaxFormula)),
               real::StoreReal6(x_min), real::StoreReal6(x_min + width),
               real::StoreReal6(y_start), real::StoreReal6(accuracy)};

  const std::uint8_t view_kind = in.Next() % 5;
  const long double y_center = in.Signed() / 8.0L;
  const long double y_half = PowerOfTen(in.Next() % 5 - 2);
  const long double scale = PowerOfTen(-(in.Next() % 5));
  const long double shift = in.Signed();
  long double left = x_min;
  long double view_width = width;
  switch (view_kind) {
    case 1:  // narrow, somewhere near the problem's range
      view_width = width * scale / 16;
      left = x_min + width * shift / 64;
      break;
    case 2:  // far to the right or left of the start
      left = x_min + width * shift * 4;
      view_width = width * (scale + 0.5L);
      break;
    case 3:  // across zero
      left = -width * (scale + 0.25L);
      view_width = -2 * left;
      break;
    case 4:  // possibly empty: the service must refuse it as data
      view_width = shift / 1e6L;
      break;
    default:
      break;
  }
  if (view_kind != 0) {
    c.options.view = compute::ViewRange{left, left + view_width,
                                        y_center - y_half, y_center + y_half};
  }
  const int starts = in.Next() % 4;
  for (int i = 0; i < 3; ++i) {
    const long double sx = left + view_width * in.Signed() / 64;
    const long double sy = y_start + in.Signed() / 16.0L;
    if (i < starts) {
      c.options.starts.push_back({sx, sy});
    }
  }
  const std::uint8_t flags = in.Next();
  c.options.record_curve_values = (flags & 1) != 0;
  c.options.record_steps = (flags & 2) != 0;
  if ((flags & 4) != 0) {
    c.cancel_after = (flags >> 3) % 16;
  }
  return c;
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;  // the value's bytes, not padding
}

bool SamePoint(const compute::TimedPoint& a, const compute::TimedPoint& b) {
  return SameBits(a.t, b.t) && SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

bool SameFault(const std::optional<compute::FaultAt>& a,
               const std::optional<compute::FaultAt>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return !a ||
         (a->kind == b->kind && SameBits(a->x, b->x) && SameBits(a->y, b->y));
}

bool SameCurve(const compute::Trajectory& a, const compute::Trajectory& b) {
  if (!SamePoint(a.start, b.start) || a.points.size() != b.points.size() ||
      a.states != b.states || !SameFault(a.PlaneFault(), b.PlaneFault())) {
    return false;
  }
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (!SamePoint(a.points[i], b.points[i])) {
      return false;
    }
  }
  return true;
}

bool SameSolved(const compute::Solved& a, const compute::Solved& b) {
  if (!fuzz::SameFileContent(*a.plot, *b.plot) ||
      std::memcmp(&a.scale, &b.scale, sizeof a.scale) != 0 ||
      a.trajectories.size() != b.trajectories.size() ||
      a.steps.size() != b.steps.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.trajectories.size(); ++i) {
    if (!SameCurve(a.trajectories[i], b.trajectories[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    if (a.steps[i].t != b.steps[i].t || a.steps[i].state != b.steps[i].state ||
        a.steps[i].h != b.steps[i].h) {
      return false;
    }
  }
  return true;
}

bool SameResult(const compute::Result& a, const compute::Result& b) {
  if (a.state().index() != b.state().index()) {
    return false;
  }
  if (a.compile_error() != nullptr) {
    return a.compile_error()->error == b.compile_error()->error;
  }
  if (a.fault() != nullptr) {
    return SameFault(*a.fault(), *b.fault());
  }
  return a.solved() == nullptr || SameSolved(*a.solved(), *b.solved());
}

// Without a view the Fault state and the record are the solver's own run.
void CheckAgainstTheSolversRun(const model::Problem& problem,
                               const compute::Result& result) {
  const formula::CompileResult compiled =
      formula::CompileFormula(problem.formula);
  FUZZ_CHECK(compiled.ok() == (result.compile_error() == nullptr));
  if (!compiled.ok()) {
    return;
  }
  static model::PlotData plot;
  plot = model::PlotData{};
  model::AxisScale scale;
  solver::SolverState state;
  const solver::RunResult run =
      solver::ComputeFirstPicture(solver::FormulaSlope(compiled.code),
                                  solver::InputOf(problem), plot, scale, state);
  if (!run.ok()) {
    FUZZ_CHECK(result.fault() != nullptr);
    FUZZ_CHECK(
        SameFault(compute::FaultAt{*run.fault, run.x, run.y}, *result.fault()));
    return;
  }
  FUZZ_CHECK(result.ok());
  FUZZ_CHECK(fuzz::SameFileContent(plot, *result.solved()->plot));
  FUZZ_CHECK(std::memcmp(&scale, &result.solved()->scale, sizeof scale) == 0);
}

// The picture's column of x, as the tracing rounds it to decide which
// points to keep.
long double ColumnOf(const model::AxisScale& scale, long double x) {
  return std::round((x - real::LoadReal6(scale.x_axis_min)) *
                    real::LoadReal6(scale.x_scale));
}

// Rising x; inside [left, right] but for the start and the two ends (the
// approach to an edge stops within a millionth of the width of it); both
// edges' columns reached when no fault and no cap stopped a side (the step
// beyond an edge is kept only when it shows in another pixel).
void CheckTracedCurve(const compute::Trajectory& curve,
                      const model::AxisScale& scale) {
  const long double left = real::LoadReal6(scale.x_axis_min);
  const long double right = real::LoadReal6(scale.x_axis_max);
  const long double slack = (right - left) / 1000000.0L;
  const std::vector<compute::TimedPoint>& points = curve.points;
  FUZZ_CHECK(!points.empty());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      FUZZ_CHECK(points[i - 1].x < points[i].x);
    }
    const bool inner = i > 0 && i + 1 < points.size();
    if (inner && !SamePoint(points[i], curve.start)) {
      FUZZ_CHECK(points[i].x >= left - slack && points[i].x <= right + slack);
    }
  }
  if (!curve.fault_at && points.size() < compute::kMaxPointsPerSide) {
    FUZZ_CHECK(ColumnOf(scale, points.front().x) <= ColumnOf(scale, left));
    FUZZ_CHECK(ColumnOf(scale, points.back().x) >= ColumnOf(scale, right));
  }
}

void CheckSolved(const compute::Solved& solved,
                 const compute::SolveOptions& options) {
  FUZZ_CHECK(solved.plot != nullptr);
  FUZZ_CHECK(solved.plot->point_last < model::kMaxRunPoints);
  FUZZ_CHECK(solved.trajectories.size() == 1 + options.starts.size());
  FUZZ_CHECK(options.record_steps || solved.steps.empty());
  for (std::size_t i = 0; i < solved.trajectories.size(); ++i) {
    const compute::Trajectory& curve = solved.trajectories[i];
    if (i == 0 && !options.view) {
      // The first picture's values: rising x, from the start onwards.
      for (std::size_t k = 1; k < curve.points.size(); ++k) {
        FUZZ_CHECK(curve.points[k - 1].x < curve.points[k].x);
      }
      continue;
    }
    // A start that is no Real6 value faults before any step.
    if (curve.points.empty()) {
      FUZZ_CHECK(curve.fault_at.has_value());
      continue;
    }
    CheckTracedCurve(curve, solved.scale);
  }
}

// Each added curve solved alone is the same curve, and the problem's curve
// does not depend on the added ones.
void CheckCurvesAreIndependent(const Case& c, const compute::Solved& all) {
  for (std::size_t i = 0; i < c.options.starts.size(); ++i) {
    compute::SolveOptions alone = c.options;
    alone.starts = {c.options.starts[i]};
    const compute::Result result = compute::Solve(c.problem, alone);
    FUZZ_CHECK(result.ok());
    const compute::Solved& solved = *result.solved();
    FUZZ_CHECK(SameCurve(solved.trajectories[0], all.trajectories[0]));
    FUZZ_CHECK(SameCurve(solved.trajectories[1], all.trajectories[1 + i]));
  }
}

// Runs with a callback that cancels at call `cancel_after + 1` (never when
// negative); counts the calls and checks the fractions.
compute::Result SolveWatched(const Case& c, int cancel_after, int& calls) {
  compute::SolveOptions options = c.options;
  double last_fraction = 0.0;
  calls = 0;
  options.progress = [&](const compute::Progress& progress) {
    FUZZ_CHECK(progress.fraction >= last_fraction && progress.fraction <= 1.0);
    last_fraction = progress.fraction;
    ++calls;
    return cancel_after < 0 || calls <= cancel_after;
  };
  return compute::Solve(c.problem, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Case c =
      DecodeCase(std::string_view(reinterpret_cast<const char*>(data), size));
  const compute::Result result = compute::Solve(c.problem, c.options);
  FUZZ_CHECK(!result.cancelled());
  if (!c.options.view) {
    CheckAgainstTheSolversRun(c.problem, result);
  } else if (const compute::FaultAt* fault = result.fault()) {
    // With a view only the view itself can fail the whole computation.
    FUZZ_CHECK(SameBits(fault->x, c.options.view->x_min));
  }
  if (const compute::Solved* solved = result.solved()) {
    CheckSolved(*solved, c.options);
    CheckCurvesAreIndependent(c, *solved);
  }

  int calls = 0;
  FUZZ_CHECK(SameResult(SolveWatched(c, -1, calls), result));
  FUZZ_CHECK(result.compile_error() == nullptr || calls == 0);
  if (c.cancel_after >= 0) {
    const int total = calls;
    const compute::Result cancelled = SolveWatched(c, c.cancel_after, calls);
    if (total > c.cancel_after) {
      FUZZ_CHECK(cancelled.cancelled());
      FUZZ_CHECK(calls == c.cancel_after + 1);
    } else {
      FUZZ_CHECK(SameResult(cancelled, result));
    }
  }
  return 0;
}
