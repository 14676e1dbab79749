#include "draw/draw_plot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "draw/framebuffer_canvas.h"

namespace draw {
namespace {

constexpr std::size_t kMaxStatusText = 255;
// The status band: where its text starts and the divider before the hint.
constexpr int kBandTextColumn = 15;
constexpr int kDividerColumn = 485;
// A tick within this distance (in pixels) of the other axis is moved onto it.
constexpr int kSnapDistance = 10;
// The tick loops stop once past these positions, 15 pixels before the far
// edge of the plot area, so the axis ends get neither tick nor label.
constexpr int kLastTickColumn = 604;
constexpr int kLastTickRow = 34;
// y labels move to the left of a y-axis standing this far right.
constexpr int kLeftLabelColumn = 559;
// Upper bounds on the rounds of the tick and grid loops. A positive spacing
// never needs more; a zero spacing, or one under 10 whose snapping pulls the
// position back, would otherwise never end.
constexpr int kMaxColumnRounds = model::kScreenWidth;
constexpr int kMaxRowRounds = model::kScreenHeight;

// Stored values are unsigned; the drawing takes them as 16-bit signed, so
// 65535 stands for −1 (and is clipped away).
int Signed(std::uint16_t value) {
  return static_cast<std::int16_t>(value);
}

int SnapTo(int axis, int position) {
  return std::abs(axis - position) < kSnapDistance ? axis : position;
}

// Label `index` of `labels`, or the empty text past the last slot.
std::string_view LabelAt(
    const std::array<model::LabelText, model::kMaxLabelIndex + 1>& labels,
    int index) {
  if (index < 0 || index > model::kMaxLabelIndex) {
    return {};
  }
  return labels[static_cast<std::size_t>(index)].View();
}

struct Geometry {
  int x_axis_left;
  int x_axis_row;
  int x_axis_right;
  int y_axis_col;
  int y_axis_top;
  int y_axis_bottom;
  int x_tick_spacing;
  int y_tick_spacing;
};

Geometry ReadGeometry(const model::PlotData& plot) {
  const auto& g = plot.axis_geometry;
  return {Signed(g[model::kXAxisLeft]),    Signed(g[model::kXAxisRow]),
          Signed(g[model::kXAxisRight]),   Signed(g[model::kYAxisCol]),
          Signed(g[model::kYAxisTop]),     Signed(g[model::kYAxisBottom]),
          Signed(g[model::kXTickSpacing]), Signed(g[model::kYTickSpacing])};
}

void DrawAxes(const Geometry& g, const AxisNames& names, Canvas& screen) {
  screen.Line(g.x_axis_left, g.x_axis_row, g.x_axis_right, g.x_axis_row);
  if (!names.x.empty()) {
    screen.OutTextXY(g.x_axis_right - 20, g.x_axis_row - 10, names.x);
  }
  screen.Line(g.y_axis_col, g.y_axis_top, g.y_axis_col, g.y_axis_bottom);
  if (!names.y.empty()) {
    screen.OutTextXY(g.y_axis_col - 10, g.y_axis_top + 10, names.y);
  }
}

void DrawXTicks(const model::PlotData& plot,
                const Geometry& g,
                Canvas& screen) {
  int p = model::kPlotLeft + g.x_tick_spacing;
  int i = 0;
  do {
    p = SnapTo(g.y_axis_col, p);
    screen.Line(p, g.x_axis_row - 3, p, g.x_axis_row + 3);
    screen.OutTextXY(p - 30, g.x_axis_row + 8, LabelAt(plot.x_labels, i));
    p += g.x_tick_spacing;
    ++i;
  } while (p <= kLastTickColumn && i < kMaxColumnRounds);
}

void DrawYTicks(const model::PlotData& plot,
                const Geometry& g,
                Canvas& screen) {
  int q = model::kPlotBottom - g.y_tick_spacing;
  int i = 0;
  do {
    q = SnapTo(g.x_axis_row, q);
    screen.Line(g.y_axis_col - 3, q, g.y_axis_col + 3, q);
    const std::string_view label = LabelAt(plot.y_labels, i);
    if (g.y_axis_col < kLeftLabelColumn) {
      screen.OutTextXY(g.y_axis_col + 8, q - 3, label);
    } else {
      // Left of the axis, 10 pixels per character: the label's last cell
      // ends 7 pixels before the axis.
      const int n = static_cast<int>(label.size());
      screen.OutTextXY(g.y_axis_col - 10 * n + 10, q - 3, label);
    }
    q -= g.y_tick_spacing;
    ++i;
  } while (q >= kLastTickRow && i < kMaxRowRounds);
}

void DrawGrid(const Geometry& g, Canvas& screen) {
  int p = model::kPlotLeft;
  int columns = 0;
  do {
    p = SnapTo(g.y_axis_col, p);
    int q = model::kPlotBottom;
    int rows = 0;
    do {
      q = SnapTo(g.x_axis_row, q);
      screen.PutPixel(p, q, kGridColour);
      screen.PutPixel(model::kPlotRight, q, kGridColour);
      q -= g.y_tick_spacing;
      ++rows;
    } while (q >= kLastTickRow && rows < kMaxRowRounds);
    screen.PutPixel(p, model::kPlotTop, kGridColour);
    p += g.x_tick_spacing;
    ++columns;
  } while (p <= kLastTickColumn && columns < kMaxColumnRounds);
  screen.PutPixel(model::kPlotRight, model::kPlotTop, kGridColour);
}

}  // namespace

std::string FittedBandEquation(std::string_view equation,
                               const BandTexts& band) {
  // Characters of 8 pixels between the text's start and the divider.
  constexpr std::size_t kRoom = (kDividerColumn - kBandTextColumn) / 8;
  const std::size_t room = kRoom - band.equation_prefix.size();
  if (band.continue_hint.empty() || equation.size() <= room) {
    return std::string(equation);
  }
  return std::string(equation.substr(0, room - 3)) + "...";
}

void DrawStatusBand(std::string_view formula,
                    const BandTexts& band,
                    Canvas& screen) {
  screen.Rectangle(0, 0, model::kScreenWidth - 1, model::kScreenHeight - 1);
  screen.Line(0, 459, model::kScreenWidth - 1, 459);
  // Without a hint (a picture for documents) the equation has the whole
  // band: no divider, no empty box.
  if (!band.continue_hint.empty()) {
    screen.Line(kDividerColumn, 459, kDividerColumn, model::kScreenHeight - 1);
    screen.OutTextXY(500, 466, band.continue_hint);
  }

  std::array<char, kMaxStatusText> text{};
  const std::size_t prefix =
      band.equation_prefix.copy(text.data(), text.size());
  const std::size_t rest =
      formula.copy(text.data() + prefix, text.size() - prefix);
  screen.OutTextXY(kBandTextColumn, 466,
                   std::string_view(text.data(), prefix + rest));
}

void DrawPlotAxes(const model::PlotData& plot,
                  std::string_view formula,
                  const BandTexts& band,
                  Canvas& screen) {
  DrawPlotAxes(plot, formula, band, AxisNames{}, screen);
}

void DrawPlotAxes(const model::PlotData& plot,
                  std::string_view formula,
                  const BandTexts& band,
                  const AxisNames& names,
                  Canvas& screen) {
  const Geometry g = ReadGeometry(plot);
  DrawStatusBand(formula, band, screen);
  DrawAxes(g, names, screen);
  DrawXTicks(plot, g, screen);
  DrawYTicks(plot, g, screen);
  DrawGrid(g, screen);
}

void DrawPlotPoints(const model::PlotData& plot, Canvas& screen) {
  // A damaged point_last beyond the array draws the whole array, no more.
  const int last = std::min<int>(plot.point_last, model::kMaxPointIndex);
  for (int k = 0; k <= last; ++k) {
    const model::PlotPoint& point = plot.points[static_cast<std::size_t>(k)];
    screen.PutPixel(Signed(point.col), Signed(point.row), kCurveColour);
  }
}

void DrawPlot(const model::PlotData& plot,
              std::string_view formula,
              const BandTexts& band,
              Canvas& screen) {
  DrawPlotAxes(plot, formula, band, screen);
  // The curve comes last so that its pixels cover everything they meet.
  DrawPlotPoints(plot, screen);
}

void DrawPlot(const model::PlotData& plot,
              std::string_view formula,
              const BandTexts& band,
              bgi::Framebuffer& screen) {
  FramebufferCanvas canvas(screen);
  DrawPlot(plot, formula, band, canvas);
}

}  // namespace draw
