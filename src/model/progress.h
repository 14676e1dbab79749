#pragma once

// How far a computation is: what a progress box or line shows, and what a
// cancel is checked against.

#include <functional>

namespace model {

struct Progress {
  enum class Pass {
    Range,
    Sampling,
    AddedCurves,
    Continuation,  ///< x is the value of the parameter that varies
  } pass = Pass::Range;
  long double x = 0.0L;   ///< x (or t) reached in the current pass
  double fraction = 0.0;  ///< 0..1 of the whole job, rising
};

/// Called now and then (a few thousand times a second at most) while a
/// computation runs; returning false cancels it. Leave it empty when not
/// needed: then no check is made at all.
using ProgressCallback = std::function<bool(const Progress&)>;

}  // namespace model
