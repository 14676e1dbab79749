#pragma once

#include "compute/solve.h"

namespace compute {

/// Thrown out of a pass when the progress callback asks to stop; caught
/// only by compute's public entry points (Solve, SolveThrough, Solve
/// and the functions that redo parts of a system's result), which return
/// that the run was cancelled.
struct CancelRequest {};

/// Hands the progress of a computation of several parts (passes, curves)
/// to the callback every kInterval accepted steps. Step costs one count
/// down; with an empty callback the count never runs out in practice.
class ProgressReporter {
 public:
  static constexpr unsigned kInterval = 256;

  ProgressReporter(const ProgressCallback& callback, int parts)
      : callback_(callback),
        parts_(parts > 0 ? parts : 1),
        countdown_(callback ? kInterval : kNever) {}

  /// Starts the next part: a pass (or a curve) that runs from x = `from`
  /// towards x = `to`.
  void BeginPart(Progress::Pass pass, long double from, long double to) {
    ++part_;
    pass_ = pass;
    from_ = from;
    to_ = to;
  }

  /// Counts `count` parts as done without reporting them (parts computed
  /// elsewhere at the same time).
  void SkipParts(int count) { part_ += count; }

  /// One accepted step reached `x`. Throws CancelRequest when the callback
  /// says stop.
  void Step(long double x) {
    if (--countdown_ != 0) {
      return;
    }
    Report(x);
  }

 private:
  void Report(long double x);

  static constexpr unsigned long long kNever = ~0ULL;

  const ProgressCallback& callback_;
  int parts_;
  int part_ = 0;
  unsigned long long countdown_;
  Progress::Pass pass_ = Progress::Pass::Range;
  long double from_ = 0.0L;
  long double to_ = 1.0L;
};

}  // namespace compute
