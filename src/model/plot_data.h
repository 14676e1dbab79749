#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "real/real6.h"

namespace model {

// Fixed picture layout: 640 × 480 pixels; the plot area runs from column 19
// to 619 and from row 19 to 439.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kPlotLeft = 19;
inline constexpr int kPlotRight = 619;
inline constexpr int kPlotTop = 19;
inline constexpr int kPlotBottom = 439;

/// Characters the hint at the right of the picture's status band has room
/// for.
inline constexpr int kMaxHintLength = 16;

/// Highest index of the point array (it has kMaxPointIndex + 1 slots). A
/// computation stores at most kMaxRunPoints points (indices 0 to 4999); a
/// plot file may fill the last slot too.
inline constexpr int kMaxPointIndex = 5000;
inline constexpr int kMaxRunPoints = 5000;
/// Highest index of the label arrays (10 slots per axis).
inline constexpr int kMaxLabelIndex = 9;
/// Longest label text a slot holds.
inline constexpr int kMaxLabelLength = 255;

/// One curve pixel: column (0 at the left) and row (0 at the top).
struct PlotPoint {
  std::uint16_t col = 0;
  std::uint16_t row = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

/// A label text of up to 255 characters in fixed storage (no allocation).
class LabelText {
 public:
  LabelText() = default;
  explicit LabelText(std::string_view text) { Assign(text); }

  /// Replaces the text; anything beyond 255 characters is cut off.
  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(
        text.size() < kMaxLabelLength ? text.size() : kMaxLabelLength);
    text.copy(chars_.data(), length_);
  }
  /// Removes the character at `index` (0-based); nothing when out of range.
  void Erase(int index) {
    if (index < 0 || index >= length_) {
      return;
    }
    for (int i = index; i + 1 < length_; ++i) {
      chars_[i] = chars_[i + 1];
    }
    --length_;
  }
  std::string_view View() const { return {chars_.data(), length_}; }
  int Length() const { return length_; }
  bool Empty() const { return length_ == 0; }

  friend bool operator==(const LabelText& a, const LabelText& b) {
    return a.View() == b.View();
  }

 private:
  std::uint8_t length_ = 0;
  std::array<char, kMaxLabelLength> chars_{};
};

/// Indices into PlotData::axis_geometry (also their order in a plot file).
enum AxisGeometryIndex : int {
  kXAxisLeft = 0,     ///< column where the x-axis line begins (19 or 39)
  kXAxisRow = 1,      ///< row of the x-axis line
  kXAxisRight = 2,    ///< column where the x-axis line ends (619 or 599)
  kYAxisCol = 3,      ///< column of the y-axis line
  kYAxisTop = 4,      ///< row where the y-axis line begins (19 or 39)
  kYAxisBottom = 5,   ///< row where the y-axis line ends (439 or 419)
  kXTickSpacing = 6,  ///< pixels between neighbouring x ticks
  kYTickSpacing = 7,  ///< pixels between neighbouring y ticks
};
inline constexpr int kAxisGeometryCount = 8;

/// One computed picture in screen pixels: everything needed to draw it again
/// (together with the formula text) and exactly what a plot file holds.
/// Fixed-size; a value-initialised record is all zero with empty labels.
///
/// After a computation: 0 <= point_last <= 4999, x_label_last is 3..8 and
/// y_label_last 1..8. Label slots after the last index keep older texts that
/// nobody reads. Label k belongs to the k-th tick from the left (x) or the
/// bottom (y); an empty text marks the tick where the other axis crosses;
/// the label at the last index belongs to the axis end, where no tick is drawn.
struct PlotData {
  std::uint16_t point_last = 0;
  std::array<PlotPoint, kMaxPointIndex + 1> points{};
  std::array<std::uint16_t, kAxisGeometryCount> axis_geometry{};
  std::uint8_t x_label_last = 0;
  std::uint8_t y_label_last = 0;
  std::array<LabelText, kMaxLabelIndex + 1> x_labels{};
  std::array<LabelText, kMaxLabelIndex + 1> y_labels{};
};

/// Mapping from problem values to pixels, written by ScaleAxes and used to
/// sample the curve (through ScreenMap, model/screen_map.h). Not saved in
/// plot files.
struct AxisScale {
  real::Real6 x_step;      ///< distance between x ticks: 1, 2, 5 or 10 × 10^k
  real::Real6 x_axis_min;  ///< x at column 19
  real::Real6 x_axis_max;  ///< x at column 619
  real::Real6 x_scale;  ///< pixels per unit x: 600 / (x_axis_max − x_axis_min)
  real::Real6 y_step;   ///< distance between y ticks
  real::Real6 y_axis_min;  ///< y at row 438
  real::Real6 y_axis_max;  ///< y at row 18
  real::Real6 y_scale;  ///< pixels per unit y: 420 / (y_axis_max − y_axis_min)
};

/// Rounds an extended value to the nearest 32-bit signed integer, halves to
/// the even neighbour. Raises ArithmeticFault 207 when the result does not
/// fit 32 bits (or the value is not a number).
std::int32_t RoundToInt32(long double value);

}  // namespace model
