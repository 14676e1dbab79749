#include "model/nice_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace model {

namespace {

// The smallest step of 1, 2, 5 or 10 × 10^k at least `rough`.
double StepAtLeast(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
    if (mantissa * power >= rough * (1.0 - 1e-12)) {
      return mantissa * power;
    }
  }
  return 10.0 * power;
}

}  // namespace

NiceAxis FitNiceAxis(double low, double high, int most_steps) {
  if (!(low < high)) {
    const double d = low == 0.0 ? 1.0 : std::fabs(low);
    low -= d;
    high += d;
  }
  NiceAxis axis;
  double step = StepAtLeast((high - low) / most_steps);
  // The ends widen to whole steps, which may need one step more than
  // `most_steps`: then the next larger step.
  for (;;) {
    axis.min = std::floor(low / step + 1e-9) * step;
    axis.max = std::ceil(high / step - 1e-9) * step;
    if (std::lround((axis.max - axis.min) / step) <= most_steps) {
      break;
    }
    step = StepAtLeast(step * 1.5);
  }
  axis.step = step;
  const long count = std::lround((axis.max - axis.min) / step);
  for (long k = 0; k <= count; ++k) {
    axis.ticks.push_back(axis.min + static_cast<double>(k) * step);
  }
  return axis;
}

std::string TickLabel(double value, double step) {
  if (std::fabs(value) < std::fabs(step) * 1e-9) {
    return "0";
  }
  const int step_exponent =
      static_cast<int>(std::floor(std::log10(std::fabs(step)) + 1e-9));
  char text[40];
  if (step_exponent >= 5 || step_exponent < -4) {
    const int value_exponent =
        static_cast<int>(std::floor(std::log10(std::fabs(value)) + 1e-9));
    const int digits = std::clamp(value_exponent - step_exponent, 0, 12);
    std::snprintf(text, sizeof text, "%.*E", digits, value);
  } else {
    const int decimals = std::max(0, -step_exponent);
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  return text;
}

}  // namespace model
