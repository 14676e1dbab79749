#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>

#include "compute/solve.h"
#include "messages/language.h"

namespace cli {

/// Ctrl-C during a computation: while a guard lives, SIGINT only marks the
/// computation as interrupted (the progress callback then stops it) instead
/// of killing the process halfway through writing a file. The previous
/// handling comes back with the guard's end. A SIGINT that the process was
/// started to ignore stays ignored.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  /// True once SIGINT has come while the guard lives.
  static bool Interrupted();

 private:
  struct sigaction previous_ {};  // what this guard puts back at its end
};

/// The progress of a computation as one line on `fd` when it is a terminal
/// ("Berechnung läuft ... 37 % (Kurve, x = -3.2)"), drawn again in place at
/// most ten times a second after `delay`, and removed by Clear or the end of
/// this object. The callback stops the computation once InterruptGuard has
/// seen Ctrl-C. Writes nothing when `fd` is not a terminal.
class ProgressLine {
 public:
  /// The line speaks `language`.
  ProgressLine(
      int fd,
      messages::Language language,
      std::chrono::milliseconds delay = std::chrono::milliseconds(300));
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  /// The callback for compute::SolveOptions::progress; valid while this
  /// object lives.
  compute::ProgressCallback Callback();
  /// Removes the line if one was written.
  void Clear();

 private:
  bool Update(const compute::Progress& progress);

  int fd_;
  bool terminal_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
  std::chrono::milliseconds delay_;
  messages::Language language_;
};

/// Runs `computation(progress)`, a computation that takes a progress
/// callback, with the progress line (in `language`) on standard error while
/// Ctrl-C is caught (InterruptGuard). Returns its result, or `cancelled` once
/// Ctrl-C came, also when it came after the computation's last check.
template <
    class Computation,
    class Result = std::invoke_result_t<Computation, compute::ProgressCallback>>
Result WithProgressLine(Computation computation,
                        Result cancelled,
                        messages::Language language) {
  InterruptGuard interrupt;
  ProgressLine line(STDERR_FILENO, language);
  Result result = computation(line.Callback());
  line.Clear();
  if (InterruptGuard::Interrupted()) {
    return cancelled;
  }
  return result;
}

/// WithProgressLine for `solve(problem, options)`, whose options carry the
/// progress callback (compute::Solve of any problem,
/// compute::Continue): its result, or compute::Cancelled.
template <class Problem, class Options, class Solve>
auto WithProgressLine(const Problem& problem,
                      Options options,
                      Solve solve,
                      messages::Language language) {
  using Result = std::invoke_result_t<Solve, const Problem&, const Options&>;
  return WithProgressLine(
      [&](compute::ProgressCallback progress) {
        options.progress = std::move(progress);
        return solve(problem, options);
      },
      Result(compute::Cancelled{}), language);
}

}  // namespace cli
