#pragma once

#include <chrono>
#include <memory>

#include "compute/solve.h"
#include "messages/language.h"

namespace cli {

/// Ctrl-C during a computation: while a guard lives, SIGINT only marks the
/// computation as interrupted (the progress callback then stops it) instead
/// of killing the process halfway through writing a file. The previous
/// handling comes back with the guard's end.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  /// True once SIGINT has come while the guard lives.
  static bool Interrupted();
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

}  // namespace cli
