#include "draw/draw_layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/clip_segment.h"
#include "draw/draw_plot.h"
#include "model/screen_map.h"

namespace draw {
namespace {

static_assert(kCurveArea.left == model::kXMinColumn &&
              kCurveArea.top == model::kYMaxRow &&
              kCurveArea.right == model::kXMaxColumn);
// Screen offsets beyond this are far outside the picture; they are kept out
// of the integer conversions.
constexpr long double kFarAway = 1.0e7L;

ScreenPoint ToScreen(const model::ScreenMap& map, const model::Point& value) {
  return {map.FractionalColumn(value.x), map.FractionalRow(value.y)};
}

// Nearest integer, halves to even (the rounding of ScreenMap::Column).
int Round(long double value) {
  return static_cast<int>(std::llrintl(value));
}

void DrawDot(const model::ScreenMap& map,
             const model::Point& value,
             std::uint8_t colour,
             Canvas& canvas) {
  if (!(std::fabs(map.ColumnOffset(value.x)) < kFarAway &&
        std::fabs(map.RowOffset(value.y)) < kFarAway)) {
    return;
  }
  const int col = map.Column(value.x);
  const int row = map.Row(value.y);
  if (kCurveArea.Contains(col, row)) {
    canvas.PutPixel(col, row, colour);
  }
}

void DrawSegment(ScreenPoint a, ScreenPoint b, Canvas& canvas) {
  DrawClippedSegment(a, b, canvas);
}

}  // namespace

void DrawClippedSegment(ScreenPoint a, ScreenPoint b, Canvas& canvas) {
  if (!ClipSegment(kCurveArea, a, b)) {
    return;
  }
  canvas.Line(Round(a.col), Round(a.row), Round(b.col), Round(b.row));
}

void DrawSlopeField(const model::AxisScale& scale,
                    const SlopeFunction& slope,
                    Canvas& canvas) {
  const model::ScreenMap map(scale);
  if (!(map.x_scale() > 0.0L && map.y_scale() > 0.0L)) {
    return;
  }
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kFieldColour);
  const long double cell_width =
      static_cast<long double>(model::kPlotRight - model::kPlotLeft) /
      kFieldColumns;
  const long double cell_height =
      static_cast<long double>(model::kPlotBottom - model::kPlotTop) /
      kFieldRows;
  const long double half = kFieldSegmentLength / 2.0L;
  for (int j = 0; j < kFieldRows; ++j) {
    const long double row = model::kPlotTop + (j + 0.5L) * cell_height;
    const long double y = map.Y(row);
    for (int i = 0; i < kFieldColumns; ++i) {
      const long double col = model::kPlotLeft + (i + 0.5L) * cell_width;
      const long double x = map.X(col);
      const std::optional<long double> f = slope(x, y);
      if (!f || !std::isfinite(*f)) {
        continue;
      }
      // Direction on the screen: one unit of x is x_scale pixels to the
      // right, f units of y are f × y_scale pixels up (rows grow downwards).
      long double right = map.x_scale();
      long double down = -*f * map.y_scale();
      if (!std::isfinite(down)) {
        right = 0.0L;
        down = down > 0.0L ? 1.0L : -1.0L;
      }
      const long double length = std::hypot(right, down);
      const long double u = right / length * half;
      const long double v = down / length * half;
      DrawSegment({col - u, row - v}, {col + u, row + v}, canvas);
    }
  }
  canvas.SetColour(saved);
}

void DrawCurve(const model::AxisScale& scale,
               const std::vector<model::Point>& points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas) {
  const model::ScreenMap map(scale);
  if (!lines || points.size() == 1) {
    for (const model::Point& point : points) {
      DrawDot(map, point, colour, canvas);
    }
    return;
  }
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  for (std::size_t k = 1; k < points.size(); ++k) {
    DrawSegment(ToScreen(map, points[k - 1]), ToScreen(map, points[k]), canvas);
  }
  canvas.SetColour(saved);
}

void DrawLayeredPlot(const model::PlotData& plot,
                     std::string_view formula,
                     const BandTexts& band,
                     const model::AxisScale& scale,
                     const PictureLayers& layers,
                     Canvas& canvas) {
  DrawPlotAxes(plot, formula, band, canvas);
  if (layers.layers.field && layers.slope) {
    DrawSlopeField(scale, layers.slope, canvas);
  }
  if (layers.curve) {
    DrawCurve(scale, *layers.curve, layers.layers.lines, kCurveColour, canvas);
  } else {
    DrawPlotPoints(plot, canvas);
  }
  for (std::size_t k = 0; k < layers.added.size(); ++k) {
    DrawCurve(scale, layers.added[k], layers.layers.lines,
              AddedCurveColour(static_cast<int>(k)), canvas);
  }
}

std::vector<model::Point> StoredCurveValues(const model::PlotData& plot,
                                            const model::AxisScale& scale) {
  const model::ScreenMap map(scale);
  std::vector<model::Point> values;
  const int last = std::min<int>(plot.point_last, model::kMaxPointIndex);
  values.reserve(static_cast<std::size_t>(std::max(last + 1, 0)));
  for (int k = 0; k <= last; ++k) {
    const model::PlotPoint& p = plot.points[static_cast<std::size_t>(k)];
    values.push_back({map.X(static_cast<std::int16_t>(p.col)),
                      map.Y(static_cast<std::int16_t>(p.row))});
  }
  return values;
}

}  // namespace draw
