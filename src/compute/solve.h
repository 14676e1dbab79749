#pragma once

// The computation of a single equation dy/dx = f(x, y) in its own 6-byte
// reals: the input dialog, the command line and the picture explorer all
// compute it through Solve. Systems compute through SolveSystem.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "compute/events.h"
#include "compute/result.h"
#include "compute/solve_options.h"
#include "formula/compile_formula.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "model/progress.h"
#include "model/value_point.h"
#include "real/fault.h"

namespace compute {

/// A computation that went through: its picture and its curves.
struct Solved {
  /// The picture record: axes, labels and curve 0's pixels (the first
  /// picture exactly when no view is given); never null. In a view its
  /// curve holds only the visible pixels of curve 0 (the top left corner
  /// when none is visible): draw curve 0 from `trajectories[0]` there.
  std::unique_ptr<model::PlotData> plot;
  model::AxisScale scale;
  /// Trajectory 0 is the problem's curve (its points only when asked for,
  /// or when a view is given: then traced through (x_min, y_start) across
  /// the view, and a fault ends only this curve), then one per start point
  /// in the order given. Each is the configuration t = x with the one
  /// variable y (see result.h).
  std::vector<Trajectory> trajectories;
  /// One per accepted step of the range pass, when asked for (t = x, the
  /// state y).
  std::vector<StepRecord> steps;
  /// The compiled formula, for the layers drawn over the picture (the
  /// slope field) without compiling it again.
  formula::CodeField code;
  /// The events asked for and those found on the problem's solution in
  /// rising x, each with its state (x, y); none after the first zero of a
  /// stopping event.
  CompiledEvents compiled_events;
  std::vector<EventPoint> events;
};

/// What a computation came to: exactly one of a compile error, the fault
/// that ended the problem's own computation (no picture), a cancel, or a
/// solved picture.
class Result {
 public:
  using State = std::variant<formula::CompileError, FaultAt, Cancelled, Solved>;

  // Implicit: a state converts to the result in that state.
  Result(formula::CompileError error) : state_(std::move(error)) {}
  Result(FaultAt fault) : state_(fault) {}
  Result(Cancelled cancelled) : state_(cancelled) {}
  Result(Solved solved) : state_(std::move(solved)) {}

  bool ok() const { return std::holds_alternative<Solved>(state_); }
  bool cancelled() const { return std::holds_alternative<Cancelled>(state_); }
  /// Each of these is null unless the result is in its state.
  const Solved* solved() const { return std::get_if<Solved>(&state_); }
  Solved* solved() { return std::get_if<Solved>(&state_); }
  const formula::CompileError* compile_error() const {
    return std::get_if<formula::CompileError>(&state_);
  }
  const FaultAt* fault() const { return std::get_if<FaultAt>(&state_); }

  const State& state() const { return state_; }

 private:
  State state_;
};

/// Compiles `problem`'s formula with its parameters and computes it (its
/// numbers already checked: x_min < x_max). Never throws except
/// std::bad_alloc.
Result Solve(const model::Problem& problem, const SolveOptions& options = {});

}  // namespace compute

namespace compute {

/// The solutions through `starts` for a compiled formula (a successful
/// CompileFormula's code) with `accuracy`, each integrated forward to
/// scale.x_axis_max and backward to scale.x_axis_min, as densely as the
/// first picture under `scale` (a point is kept where its pixel differs
/// from the last kept one). Serves pictures that hold no problem curve of
/// their own, such as a loaded plot file. A cancel returns nothing.
std::optional<std::vector<Trajectory>> SolveThrough(
    const formula::CodeField& code,
    long double accuracy,
    const model::AxisScale& scale,
    const std::vector<Point>& starts,
    const ProgressCallback& progress = {});

/// f(x, y) of a compiled formula, or nothing where it faults or is not
/// finite (slope fields).
std::optional<long double> SlopeAt(const formula::CodeField& code,
                                   long double x,
                                   long double y);

}  // namespace compute
