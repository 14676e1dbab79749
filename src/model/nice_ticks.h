#pragma once

// Tick steps of 1, 2 or 5 times a power of ten for the edges of the 3-D
// view's box, in binary64, with short labels.

#include <string>
#include <vector>

namespace model {

/// An axis fitted by the 1-2-5 rule: its ends on whole steps and the tick
/// values from `min` to `max`.
struct NiceAxis {
  double min = 0.0;
  double max = 1.0;
  double step = 1.0;
  std::vector<double> ticks;
};

/// Fits [low, high] (finite, low <= high) with a step of 1, 2, 5 or 10 times
/// a power of ten that gives at most `most_steps` (>= 2) steps and as many
/// as that allows, widening the ends outwards to whole steps. A range of
/// no width gets one around it (v ± |v|, ± 1 at 0).
NiceAxis FitNiceAxis(double low, double high, int most_steps = 5);

/// The label of tick `value` on an axis of `step`: fixed-point with the
/// decimals the step needs ("0.5", "-20", "1.25"), or scientific with the
/// digits the step needs ("1.5E+06", "2E-07") when the step is 10^5 or
/// more, or below 10^-4. "0" for zero.
std::string TickLabel(double value, double step);

}  // namespace model
