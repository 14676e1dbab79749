#include "draw/draw_layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/draw_plot.h"
#include "model/axis_scale_from_plot.h"

namespace draw {
namespace {

// Drawn rows reach one above the plot area: y_axis_max maps to row 18.
constexpr int kClipTop = model::kPlotTop - 1;
// Screen offsets beyond this are far outside the picture; they are kept out
// of the integer conversions.
constexpr long double kFarAway = 1.0e7L;

// Screen position of a value in pixels (not rounded), as PixelColumn and
// PixelRow compute it before rounding.
struct ScreenPoint {
  long double col;
  long double row;
  bool Finite() const { return std::isfinite(col) && std::isfinite(row); }
};

struct ScaleValues {
  long double x_min;
  long double x_scale;
  long double y_min;
  long double y_scale;
};

ScaleValues LoadScale(const model::AxisScale& scale) {
  return {real::LoadReal6(scale.x_axis_min), real::LoadReal6(scale.x_scale),
          real::LoadReal6(scale.y_axis_min), real::LoadReal6(scale.y_scale)};
}

ScreenPoint ToScreen(const ScaleValues& s, const CurveValue& value) {
  return {model::kPlotLeft + (value.x - s.x_min) * s.x_scale,
          438 - (value.y - s.y_min) * s.y_scale};
}

bool InsidePlot(int col, int row) {
  return col >= model::kPlotLeft && col <= model::kPlotRight &&
         row >= kClipTop && row <= model::kPlotBottom;
}

// Nearest integer, halves to even (the rounding of PixelColumn).
int Round(long double value) {
  return static_cast<int>(std::llrintl(value));
}

void DrawDot(const ScaleValues& s,
             const CurveValue& value,
             std::uint8_t colour,
             Canvas& canvas) {
  // The offsets exactly as PixelColumn and PixelRow round them.
  const long double dx = (value.x - s.x_min) * s.x_scale;
  const long double dy = (value.y - s.y_min) * s.y_scale;
  if (!(std::fabs(dx) < kFarAway && std::fabs(dy) < kFarAway)) {
    return;
  }
  const int col = model::kPlotLeft + Round(dx);
  const int row = 438 - Round(dy);
  if (InsidePlot(col, row)) {
    canvas.PutPixel(col, row, colour);
  }
}

enum OutCode : int { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int Outside(const ScreenPoint& p) {
  return (p.col < model::kPlotLeft ? kLeft : 0) |
         (p.col > model::kPlotRight ? kRight : 0) |
         (p.row < kClipTop ? kAbove : 0) |
         (p.row > model::kPlotBottom ? kBelow : 0);
}

// Moves `out` along the line from `base` onto the edge named by `code`. The
// new position is measured from `base`, the point inside or nearer, so that
// a far end point (1e300 pixels away) costs no precision.
void MoveOntoEdge(ScreenPoint& out, const ScreenPoint& base, int code) {
  if (code & (kLeft | kRight)) {
    const long double col = code & kLeft ? model::kPlotLeft : model::kPlotRight;
    out.row = base.row +
              (col - base.col) * ((out.row - base.row) / (out.col - base.col));
    out.col = col;
  } else {
    const long double row = code & kAbove ? kClipTop : model::kPlotBottom;
    out.col = base.col +
              (row - base.row) * ((out.col - base.col) / (out.row - base.row));
    out.row = row;
  }
}

// Cuts the segment a–b (finite end points) to the clip rectangle
// (Cohen–Sutherland); false when nothing of it is inside.
bool ClipSegment(ScreenPoint& a, ScreenPoint& b) {
  // Each round puts one end point onto an edge; four rounds per end point
  // are more than enough.
  for (int round = 0; round < 8; ++round) {
    const int code_a = Outside(a);
    const int code_b = Outside(b);
    if ((code_a | code_b) == 0) {
      return true;
    }
    if ((code_a & code_b) != 0) {
      return false;
    }
    if (code_a != 0) {
      MoveOntoEdge(a, b, code_a);
    } else {
      MoveOntoEdge(b, a, code_b);
    }
    if (!a.Finite() || !b.Finite()) {
      return false;
    }
  }
  return false;
}

void DrawSegment(ScreenPoint a, ScreenPoint b, Canvas& canvas) {
  if (!a.Finite() || !b.Finite() || !ClipSegment(a, b)) {
    return;
  }
  canvas.Line(Round(a.col), Round(a.row), Round(b.col), Round(b.row));
}

}  // namespace

void DrawSlopeField(const model::AxisScale& scale,
                    const SlopeFunction& slope,
                    Canvas& canvas) {
  const ScaleValues s = LoadScale(scale);
  if (!(s.x_scale > 0.0L && s.y_scale > 0.0L)) {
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
    const long double y = s.y_min + (438 - row) / s.y_scale;
    for (int i = 0; i < kFieldColumns; ++i) {
      const long double col = model::kPlotLeft + (i + 0.5L) * cell_width;
      const long double x = s.x_min + (col - model::kPlotLeft) / s.x_scale;
      const std::optional<long double> f = slope(x, y);
      if (!f || !std::isfinite(*f)) {
        continue;
      }
      // Direction on the screen: one unit of x is x_scale pixels to the
      // right, f units of y are f × y_scale pixels up (rows grow downwards).
      long double right = s.x_scale;
      long double down = -*f * s.y_scale;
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
               const std::vector<CurveValue>& points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas) {
  const ScaleValues s = LoadScale(scale);
  if (!lines || points.size() == 1) {
    for (const CurveValue& point : points) {
      DrawDot(s, point, colour, canvas);
    }
    return;
  }
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  for (std::size_t k = 1; k < points.size(); ++k) {
    DrawSegment(ToScreen(s, points[k - 1]), ToScreen(s, points[k]), canvas);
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

std::vector<CurveValue> StoredCurveValues(const model::PlotData& plot,
                                          const model::AxisScale& scale) {
  std::vector<CurveValue> values;
  const int last = std::min<int>(plot.point_last, model::kMaxPointIndex);
  values.reserve(static_cast<std::size_t>(std::max(last + 1, 0)));
  for (int k = 0; k <= last; ++k) {
    const model::PlotPoint& p = plot.points[static_cast<std::size_t>(k)];
    values.push_back(
        {model::ColumnValue(scale, static_cast<std::int16_t>(p.col)),
         model::RowValue(scale, static_cast<std::int16_t>(p.row))});
  }
  return values;
}

}  // namespace draw
