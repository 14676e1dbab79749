#include "model/axis_scale.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/screen_map.h"
#include "real/arithmetic_fault.h"
#include "real/conversion.h"
#include "real/number_text.h"
#include "real/real6.h"
#include "real/recovery_point.h"

namespace model {
namespace {

using real::RoundToReal6;

// Above this many additions the centre of an axis is computed from
// m / step directly instead of counting from zero.
constexpr long double kMaxCountedSteps = 1000000.0L;

// Positions in the 23-character exponent text (0-based).
constexpr int kLeadDigit = 1;
constexpr int kLastMantissaDigit = 16;
constexpr int kExponentLetter = 17;
constexpr int kExponentSign = 18;
constexpr int kExponentStart = 18;  // sign and four digits
constexpr int kExponentTens = 21;

// One fitted axis: its tick step, its ends and the decimal exponent of the
// rough step (which decides how many digits the labels keep).
struct Axis {
  long double step = 0.0L;
  long double min = 0.0L;
  long double max = 0.0L;
  int exponent = 0;       // decimal exponent of the rough step
  int step_exponent = 0;  // decimal exponent of the step's lead digit
};

// Up to this many significant digits from the largest label down to the
// step's digit, the classic labels are kept (where a neighbour may repeat
// a label, as they always have); a view that needs more is a narrow one and
// gets labels with exactly the digits it needs.
constexpr int kClassicLabelDigits = 3;
// The steps of a narrow view's labels may be this many significant digits
// apart at most: a Real6 holds 40 bits, a little over 12 digits, so a
// narrower view could not be stepped or labelled exactly.
constexpr int kMaxLabelDigits = 12;
// The classic labels keep every digit of the 15-digit text for a step
// exponent below this, digits that lie beyond the Real6's precision.
constexpr int kLowestClassicExponent = -13;

// value ± step rounded to Real6; an axis that stepping cannot move any
// more would never reach its end.
long double Advance(long double value, long double delta) {
  const long double next = RoundToReal6(value + delta);
  if (next == value) {
    real::RaiseFault(real::Fault::RangeTooNarrow);
  }
  return next;
}

std::int32_t ToInt(std::string_view text) {
  std::int32_t result = 0;
  real::ConvStatus status;
  real::StrToInt(text, result, status);
  assert(status.conv_code == 0);
  return result;
}

// The multiple of step next to m away from zero: the first of 0, ±step,
// ±2 × step, … that is not nearer to zero than m, counted from zero so
// that it carries the rounding of the additions.
long double Centre(long double m, long double step) {
  const long double count = m / step;
  if (std::fabs(count) > kMaxCountedSteps) {
    // Far from zero: start near the answer instead of counting up to it.
    long double c =
        RoundToReal6((m >= 0.0L ? std::ceil(count) : std::floor(count)) * step);
    while (m >= 0.0L ? m - c > 0.0L : m - c < 0.0L) {
      c = Advance(c, m >= 0.0L ? step : -step);
    }
    return c;
  }
  if (m >= 0.0L) {
    long double c = -step;
    do {
      c = Advance(c, step);
    } while (!(m - c <= 0.0L));
    return c;
  }
  long double c = step;
  do {
    c = Advance(c, -step);
  } while (!(m - c >= 0.0L));
  return c;
}

// Fits an axis to [lo, hi]. The rough step (hi − lo) / 8 becomes 1, 2, 5 or
// 10 times its power of ten, by its lead digit; the middle of the range is
// moved out to a multiple of that step (Centre), and the two ends go out
// from there one step at a time until each lies more than a tenth of a step
// beyond lo and hi.
Axis FitAxis(long double lo, long double hi) {
  Axis axis;
  const long double rough = RoundToReal6((hi - lo) / 8.0L);
  const std::string text = real::ExponentText(rough);
  const std::int32_t digit =
      ToInt(std::string_view(text).substr(kLeadDigit, 1));
  axis.exponent = ToInt(std::string_view(text).substr(kExponentStart, 5));
  const long double factor = digit == 0   ? 1.0L
                             : digit == 1 ? 2.0L
                             : digit <= 4 ? 5.0L
                                          : 10.0L;
  axis.step = RoundToReal6(factor * PowerOfTen(axis.exponent));
  axis.step_exponent = factor == 10.0L ? axis.exponent + 1 : axis.exponent;
  if (axis.step == 0.0L) {
    real::RaiseFault(real::Fault::RangeTooNarrow);
  }
  const long double m = RoundToReal6((lo + hi) / 2.0L);
  const long double c = Centre(m, axis.step);
  axis.min = c;
  do {
    axis.min = Advance(axis.min, -axis.step);
  } while (!(axis.min < lo + 0.1L * axis.step));
  axis.max = c;
  do {
    axis.max = Advance(axis.max, axis.step);
  } while (!(axis.max > hi - 0.1L * axis.step));
  return axis;
}

// The label of tick value t: its exponent text cut after the digits that
// the step's exponent e makes significant. For e < 0 a 9 in the first cut
// digit means t lies just below its grid value; t is then raised by a tenth
// of 10^e (for this and all later ticks) before cutting.
LabelText LabelOf(long double& t, int e) {
  std::string text = real::ExponentText(t);
  int keep = 4;
  if (e < 0) {
    const int first_cut = 3 - e;  // 0-based
    if (first_cut <= kLastMantissaDigit && text[first_cut] == '9') {
      t = RoundToReal6(t + 0.1L * PowerOfTen(e));
      text = real::ExponentText(t);
    }
    // The text has 15 mantissa digits; an exponent below −13 keeps them all.
    keep = std::min(3 - e, kLastMantissaDigit + 1);
  }
  std::array<char, 32> label{};
  int length = 0;
  for (int i = 0; i < keep; ++i) {
    label[length++] = text[i];
  }
  label[length++] = text[kExponentLetter];
  label[length++] = text[kExponentSign];
  label[length++] = text[kExponentTens];
  label[length++] = text[kExponentTens + 1];
  return LabelText(std::string_view(label.data(), length));
}

// Drops the last mantissa digit of every label while it is a 0 in
// all labels before the last one and the last label is longer than 8. In
// the first picture the empty label of the zero tick stops that; with
// `digits` AsTheStepNeeds it is passed over, so that an axis from -0.4 to
// 0.4 reads -3.0E-01 and not -3.00E-01 (nine characters for a tick every
// 75 pixels run into one another).
void ShortenLabels(std::array<LabelText, kMaxLabelIndex + 1>& labels,
                   int last,
                   LabelDigits digits) {
  while (labels[last].Length() > 8) {
    for (int k = 0; k < last; ++k) {
      const LabelText& label = labels[k];
      if (label.Length() == 0 && digits == LabelDigits::AsTheStepNeeds) {
        continue;
      }
      if (label.Length() < 5 || label.View()[label.Length() - 5] != '0') {
        return;
      }
    }
    for (int k = 0; k <= last; ++k) {
      labels[k].Erase(labels[k].Length() - 5);
    }
  }
}

// The decimal exponent of the lead digit of `value` as the labels write it.
int DecimalExponent(long double value) {
  const std::string text = real::ExponentText(value);
  return ToInt(std::string_view(text).substr(kExponentStart, 5));
}

// How many significant digits the labels of `axis` need so that neighbours
// differ: from the lead digit of the axis end farthest from zero down to
// the digit of the step.
int NeededDigits(const Axis& axis) {
  const long double far = std::max(std::fabs(axis.min), std::fabs(axis.max));
  return DecimalExponent(far) - axis.step_exponent + 1;
}

// Whether `axis` is a narrow view: its labels need more significant digits
// than the classic labels serve (kClassicLabelDigits), or its step lies
// where the classic labels would show digits the Real6 does not hold.
// Pictures of the usual ranges are never narrow.
bool IsNarrow(const Axis& axis) {
  return axis.exponent < kLowestClassicExponent ||
         NeededDigits(axis) > kClassicLabelDigits;
}

// The label of tick value t in a narrow view, as the decimal q × 10^k (q
// the nearest integer to t / 10^k): the tick's grid value, whatever the
// last bits of t are. The classic label's form: sign position, q's digits
// with "." after the first (a single digit gets a 0 after it), "E",
// exponent sign, two exponent digits.
LabelText NarrowLabelOf(long double t, int k) {
  const long double q = std::nearbyintl(t / std::pow(10.0L, k));
  std::string digits = std::to_string(static_cast<long long>(std::fabs(q)));
  const int exponent = static_cast<int>(digits.size()) - 1 + k;
  if (digits.size() == 1) {
    digits += '0';
  }
  std::string label(1, q < 0 ? '-' : ' ');
  label += digits[0];
  label += '.';
  label += digits.substr(1);
  label += 'E';
  label += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  label += static_cast<char>('0' + magnitude / 10 % 10);
  label += static_cast<char>('0' + magnitude % 10);
  return LabelText(label);
}

// The labels of a narrow view: every tick written down to the step's digit
// (at least two significant digits, as every label has), then the last
// digit dropped from all while it is 0 in all. False, with nothing
// written, when that needs more digits than a Real6 holds or neighbours
// would still not differ.
bool MakeNarrowLabels(const Axis& axis,
                      std::array<LabelText, kMaxLabelIndex + 1>& labels,
                      std::uint8_t& label_last) {
  if (NeededDigits(axis) > kMaxLabelDigits) {
    return false;
  }
  // The ticks are walked here on their own: the classic walk below raises a
  // tick while labelling it and carries that to the later ticks, which the
  // first picture's labels depend on.
  std::array<long double, kMaxLabelIndex + 1> ticks{};
  long double t = axis.min;
  int k = 0;
  do {
    if (k > kMaxLabelIndex) {
      // Cannot happen for a fitted axis (at most 9 steps); never overrun.
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    t = Advance(t, axis.step);
    ticks[k] = std::fabs(t) > 0.5L * axis.step ? t : 0.0L;
    ++k;
  } while (!(t >= axis.max - 0.5L * axis.step));
  const int last = k - 1;
  int digit = axis.step_exponent;  // exponent of the last digit written
  auto all_end_in_zero = [&] {
    for (int i = 0; i <= last; ++i) {
      const long double q = std::nearbyintl(ticks[i] / std::pow(10.0L, digit));
      if (std::fmod(q, 10.0L) != 0.0L) {
        return false;
      }
    }
    return true;
  };
  while (NeededDigits(axis) - (digit - axis.step_exponent) > 2 &&
         all_end_in_zero()) {
    ++digit;
  }
  std::array<LabelText, kMaxLabelIndex + 1> made;
  for (int i = 0; i <= last; ++i) {
    made[i] = ticks[i] != 0.0L ? NarrowLabelOf(ticks[i], digit) : LabelText();
    if (i > 0 && made[i] == made[i - 1]) {
      return false;
    }
  }
  std::copy(made.begin(), made.begin() + last + 1, labels.begin());
  label_last = static_cast<std::uint8_t>(last);
  return true;
}

// One label per grid value after the axis start, up to and including the
// axis end; an empty label at zero. The labels are then shortened together
// (ShortenLabels). A narrow axis of a chosen view gets MakeNarrowLabels
// instead, as far as the Real6's digits can label it; a first picture keeps
// the classic labels.
void MakeLabels(const Axis& axis,
                LabelDigits digits,
                std::array<LabelText, kMaxLabelIndex + 1>& labels,
                std::uint8_t& label_last) {
  if (digits == LabelDigits::AsTheStepNeeds && IsNarrow(axis) &&
      MakeNarrowLabels(axis, labels, label_last)) {
    return;
  }
  long double t = axis.min;
  int k = 0;
  do {
    if (k > kMaxLabelIndex) {
      // Cannot happen for a fitted axis (at most 9 steps); never overrun.
      real::RaiseFault(real::Fault::RangeTooNarrow);
    }
    t = Advance(t, axis.step);
    if (std::fabs(t) > 0.5L * axis.step) {
      labels[k] = LabelOf(t, axis.exponent);
    } else {
      t = 0.0L;
      labels[k] = LabelText();
    }
    ++k;
  } while (!(t >= axis.max - 0.5L * axis.step));
  label_last = static_cast<std::uint8_t>(k - 1);
  ShortenLabels(labels, k - 1, digits);
}

std::uint16_t ToField(std::int32_t value) {
  if (value < 0 || value > 0xFFFF) {
    real::RaiseFault(real::Fault::InvalidOperation);
  }
  return static_cast<std::uint16_t>(value);
}

// The axis lines and tick spacings of two fitted axes whose ends, steps and
// scales `scale` already holds.
void WriteGeometry(const Axis& x_axis,
                   const Axis& y_axis,
                   const AxisScale& scale,
                   PlotData& plot) {
  const long double x_scale = real::LoadReal6(scale.x_scale);
  const long double y_scale = real::LoadReal6(scale.y_scale);
  // The half-step margins tell an axis end at zero from one at least a step
  // away from it, whatever the last bits of the ends are.
  const long double x_half = 0.5L * x_axis.step;
  const long double y_half = 0.5L * y_axis.step;
  auto& geometry = plot.axis_geometry;
  geometry[kXAxisLeft] = x_axis.min >= x_half ? 39 : 19;
  if (y_axis.min > -y_half) {
    geometry[kXAxisRow] = 439;
  } else if (y_axis.max < y_half) {
    geometry[kXAxisRow] = 19;
  } else {
    geometry[kXAxisRow] = ToField(ScreenMap(scale).Row(0.0L));
  }
  geometry[kXAxisRight] = x_axis.max <= -x_half ? 599 : 619;
  if (x_axis.min > -x_half) {
    geometry[kYAxisCol] = 19;
  } else if (x_axis.max < x_half) {
    geometry[kYAxisCol] = 619;
  } else {
    geometry[kYAxisCol] = ToField(ScreenMap(scale).Column(0.0L));
  }
  geometry[kYAxisTop] = y_axis.max <= -y_half ? 39 : 19;
  geometry[kYAxisBottom] = y_axis.min >= y_half ? 419 : 439;
  geometry[kXTickSpacing] = ToField(RoundToInt32(x_axis.step * x_scale));
  geometry[kYTickSpacing] = ToField(RoundToInt32(y_axis.step * y_scale));
}

// An axis that FitAxis made, read back from the fields ScaleAxes stored.
// Its step is 2 or 5 times 10^k (k the rough step's exponent) or 10 times
// 10^k, within the rounding of a Real6; the lead digit of the stored step
// may be one below (1.99…), so the factor is told from the step's size.
Axis FittedAxis(const real::Real6& step,
                const real::Real6& min,
                const real::Real6& max) {
  Axis axis;
  axis.step = real::LoadReal6(step);
  axis.min = real::LoadReal6(min);
  axis.max = real::LoadReal6(max);
  if (!(axis.step > 0.0L) || !(axis.min < axis.max)) {
    real::RaiseFault(real::Fault::RangeTooNarrow);
  }
  // The power of ten at or just below the step, whatever its last bits.
  const int power = static_cast<int>(std::floor(std::log10(axis.step) + 1e-6L));
  const long double factor = axis.step / std::pow(10.0L, power);
  axis.step_exponent = power;
  axis.exponent = factor < 1.5L ? power - 1 : power;
  return axis;
}

}  // namespace

long double PowerOfTen(int n) {
  assert(n >= -60 && n <= 60);
  std::array<char, 64> text{};
  int length = 0;
  if (n < 0) {
    text[length++] = '0';
    text[length++] = '.';
    for (int i = 0; i < -n - 1; ++i) {
      text[length++] = '0';
    }
  }
  text[length++] = '1';
  for (int i = 0; i < n; ++i) {
    text[length++] = '0';
  }
  real::Real6 result;
  real::ConvStatus status;
  real::StrToReal(std::string_view(text.data(), length), result, status);
  return real::LoadReal6(result);
}

bool AxesFit(long double x_min,
             long double x_max,
             long double y_low,
             long double y_high) {
  // The classic labels of a first picture may show digits beyond the
  // Real6's; a view chosen by the user has to get narrow labels.
  bool fits = true;
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    for (const auto& [lo, hi] :
         {std::pair{x_min, x_max}, std::pair{y_low, y_high}}) {
      const Axis axis = FitAxis(lo, hi);
      if (IsNarrow(axis)) {
        std::array<LabelText, kMaxLabelIndex + 1> labels;
        std::uint8_t last = 0;
        fits = fits && MakeNarrowLabels(axis, labels, last);
      }
    }
  });
  if (fault || !fits) {
    return false;
  }
  AxisScale scale{};
  const auto plot = std::make_unique<PlotData>();
  return !real::RunWithRecoveryPoint([&] {
    ScaleAxes(x_min, x_max, y_low, y_high, scale, *plot,
              LabelDigits::AsTheStepNeeds);
  });
}

void ScaleAxes(long double x_min,
               long double x_max,
               long double y_low,
               long double y_high,
               AxisScale& scale,
               PlotData& plot,
               LabelDigits labels) {
  const Axis x_axis = FitAxis(x_min, x_max);
  scale.x_step = real::StoreReal6(x_axis.step);
  scale.x_axis_min = real::StoreReal6(x_axis.min);
  scale.x_axis_max = real::StoreReal6(x_axis.max);
  MakeLabels(x_axis, labels, plot.x_labels, plot.x_label_last);

  const Axis y_axis = FitAxis(y_low, y_high);
  scale.y_step = real::StoreReal6(y_axis.step);
  scale.y_axis_min = real::StoreReal6(y_axis.min);
  scale.y_axis_max = real::StoreReal6(y_axis.max);
  MakeLabels(y_axis, labels, plot.y_labels, plot.y_label_last);

  const long double x_scale = RoundToReal6(kXSpan / (x_axis.max - x_axis.min));
  const long double y_scale = RoundToReal6(kYSpan / (y_axis.max - y_axis.min));
  scale.x_scale = real::StoreReal6(x_scale);
  scale.y_scale = real::StoreReal6(y_scale);
  WriteGeometry(x_axis, y_axis, scale, plot);
}

void LabelFittedAxes(const AxisScale& scale,
                     PlotData& plot,
                     LabelDigits labels) {
  const Axis x_axis =
      FittedAxis(scale.x_step, scale.x_axis_min, scale.x_axis_max);
  const Axis y_axis =
      FittedAxis(scale.y_step, scale.y_axis_min, scale.y_axis_max);
  MakeLabels(x_axis, labels, plot.x_labels, plot.x_label_last);
  MakeLabels(y_axis, labels, plot.y_labels, plot.y_label_last);
  WriteGeometry(x_axis, y_axis, scale, plot);
}

}  // namespace model
