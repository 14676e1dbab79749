/*
 * Rebuilds an axis scale from a stored plot's label texts and tick spacing. ScaleFromPlot runs
 * ReadAxis once for x and once for y; it turns the labels into numbers, checks the pixel spacing
 * against their count, then derives the step and from it the ends. If either axis fails, there is
 * no scale at all.
 */
#include "model/axis_scale_from_plot.h"

#include <array>
#include <cmath>
#include <string_view>

#include "model/screen_map.h"
#include "real/conversion.h"
#include "real/real6.h"

namespace model {

namespace {

struct AxisEnds {
  long double step = 0.0L;
  long double min = 0.0L;
  long double max = 0.0L;
};

// The value of a label text; an empty text is zero.
std::optional<long double> LabelValue(const LabelText& label) {
  std::string_view text = label.View();
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return 0.0L;
  }
  real::Real6 value;
  real::ConvStatus status;
  status.conv_ok = true;
  real::StrToReal(text, value, status);
  if (!status.conv_ok) {
    return std::nullopt;
  }
  return real::LoadReal6(value);
}

// The 1, 2, 5 or 10 times a power of ten nearest to `value` (> 0) on a
// logarithmic scale.
long double NearestOneTwoFive(long double value) {
  // For 0.03 the power is 0.01 and the mantissa 3; 3/2 is a smaller ratio than 5/3, so the result
  // is 0.02. A mantissa of 8 goes to 10.
  const long double power = std::pow(10.0L, std::floor(std::log10(value)));
  const long double mantissa = value / power;
  long double best = 1.0L;
  for (long double candidate : {2.0L, 5.0L, 10.0L}) {
    if (std::fabs(std::log(mantissa / candidate)) <
        std::fabs(std::log(mantissa / best))) {
      best = candidate;
    }
  }
  return real::RoundToReal6(best * power);
}

std::optional<AxisEnds> ReadAxis(
    const std::array<LabelText, kMaxLabelIndex + 1>& labels,
    int last,
    int spacing,
    long double span) {
  // Two labels are the least that give a spacing, and the upper bound keeps the loops inside the
  // arrays.
  if (last < 1 || last > kMaxLabelIndex) {
    return std::nullopt;
  }
  std::array<long double, kMaxLabelIndex + 1> values{};
  for (int k = 0; k <= last; ++k) {
    const std::optional<long double> value = LabelValue(labels[k]);
    // Equal neighbours are refused too, so the mean spacing below is positive and has a logarithm.
    if (!value || (k > 0 && !(*value > values[k - 1]))) {
      return std::nullopt;
    }
    values[k] = *value;
  }
  const int steps = last + 1;
  if (std::fabs(spacing - span / steps) > 1.5L) {
    return std::nullopt;
  }
  AxisEnds axis;
  axis.step = NearestOneTwoFive((values[last] - values[0]) / last);
  // Each label gives its own estimate of the axis start; the mean evens out cut digits, and
  // rounding puts it on a whole step. Labels 2, 4, 6, 8, 10 give step 2, start 0 and end 10.
  long double sum = 0.0L;
  for (int k = 0; k <= last; ++k) {
    sum += values[k] - (k + 1) * axis.step;
  }
  axis.min =
      real::RoundToReal6(std::round(sum / steps / axis.step) * axis.step);
  axis.max = real::RoundToReal6(axis.min + steps * axis.step);
  // ScaleFromPlot divides by max - min, so an empty axis must not get through.
  if (!std::isfinite(axis.min) || !std::isfinite(axis.max) ||
      !(axis.max > axis.min)) {
    return std::nullopt;
  }
  return axis;
}

}  // namespace

std::optional<AxisScale> ScaleFromPlot(const PlotData& plot) {
  const std::optional<AxisEnds> x =
      ReadAxis(plot.x_labels, plot.x_label_last,
               plot.axis_geometry[kXTickSpacing], kXSpan);
  const std::optional<AxisEnds> y =
      ReadAxis(plot.y_labels, plot.y_label_last,
               plot.axis_geometry[kYTickSpacing], kYSpan);
  if (!x || !y) {
    return std::nullopt;
  }
  AxisScale scale;
  scale.x_step = real::StoreReal6(x->step);
  scale.x_axis_min = real::StoreReal6(x->min);
  scale.x_axis_max = real::StoreReal6(x->max);
  scale.x_scale =
      real::StoreReal6(real::RoundToReal6(kXSpan / (x->max - x->min)));
  scale.y_step = real::StoreReal6(y->step);
  scale.y_axis_min = real::StoreReal6(y->min);
  scale.y_axis_max = real::StoreReal6(y->max);
  scale.y_scale =
      real::StoreReal6(real::RoundToReal6(kYSpan / (y->max - y->min)));
  return scale;
}

}  // namespace model
