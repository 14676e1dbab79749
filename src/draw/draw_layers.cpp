#include "draw/draw_layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/clip_segment.h"
#include "draw/draw_plot.h"
#include "draw/event_marks.h"
#include "model/screen_map.h"

namespace draw {
namespace {

// Clipping uses kCurveArea while the mapping uses the model's columns and rows; if these drifted
// apart, curves would be cut away from the axis limits.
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
  const long double col_offset = map.ColumnOffset(value.x);
  const long double row_offset = map.RowOffset(value.y);
  if (!(std::fabs(col_offset) < kFarAway && std::fabs(row_offset) < kFarAway)) {
    return;
  }
  // Column and Row of the map, from the offsets already at hand: within
  // kFarAway the rounding (halves to even) cannot leave 32 bits.
  const int col = model::kXMinColumn + Round(col_offset);
  const int row = model::kYMinRow - Round(row_offset);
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
  const long double half = kFieldSegmentLength / 2.0L;
  ForEachFieldCell(
      map, [&](long double col, long double row, long double x, long double y) {
        const std::optional<long double> f = slope(x, y);
        if (!f || !std::isfinite(*f)) {
          return;
        }
        // Direction on the screen: one unit of x is x_scale pixels to the
        // right, f units of y are f × y_scale pixels up (rows grow downwards).
        long double right = map.x_scale();
        long double down = -*f * map.y_scale();
        // A steep slope can overflow to infinity, and infinity divided by its own length is NaN; a
        // plain vertical direction of the same sign takes its place.
        if (!std::isfinite(down)) {
          right = 0.0L;
          down = down > 0.0L ? 1.0L : -1.0L;
        }
        const long double length = std::hypot(right, down);
        // With equal scales of 10 and f = 1, right is 10 and down is -10, so u is about 0.71 and v
        // about -0.71 of half: the segment rises to the right and is centred on (col, row).
        const long double u = right / length * half;
        const long double v = down / length * half;
        DrawSegment({col - u, row - v}, {col + u, row + v}, canvas);
      });
  canvas.SetColour(saved);
}

namespace {

// DrawCurve over any sequence of points, `plane` giving each one's value.
template <typename Points, typename Plane>
void DrawCurveOf(const model::AxisScale& scale,
                 const Points& points,
                 const Plane& plane,
                 bool lines,
                 std::uint8_t colour,
                 Canvas& canvas) {
  const model::ScreenMap map(scale);
  if (!lines || points.size() == 1) {
    for (const auto& point : points) {
      DrawDot(map, plane(point), colour, canvas);
    }
    return;
  }
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  for (std::size_t k = 1; k < points.size(); ++k) {
    DrawSegment(ToScreen(map, plane(points[k - 1])),
                ToScreen(map, plane(points[k])), canvas);
  }
  canvas.SetColour(saved);
}

}  // namespace

void DrawCurve(const model::AxisScale& scale,
               const std::vector<model::Point>& points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas) {
  DrawCurveOf(
      scale, points, [](const model::Point& point) { return point; }, lines,
      colour, canvas);
}

void DrawCurve(const model::AxisScale& scale,
               std::span<const compute::TimedPoint> points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas) {
  DrawCurveOf(
      scale, points,
      [](const compute::TimedPoint& point) {
        return model::Point{point.x, point.y};
      },
      lines, colour, canvas);
}

namespace {

// The problem's curve (its pixels or layers.curve) and the added ones.
void DrawCurves(const model::PlotData& plot,
                const model::AxisScale& scale,
                const PictureLayers& layers,
                Canvas& canvas) {
  if (layers.curve) {
    DrawCurve(scale, *layers.curve, layers.layers.lines, kCurveColour, canvas);
  } else {
    DrawPlotPoints(plot, canvas);
  }
  for (std::size_t k = 0; k < layers.added.size(); ++k) {
    const std::uint8_t colour = k < layers.added_colours.size()
                                    ? layers.added_colours[k]
                                    : AddedCurveColour(static_cast<int>(k));
    DrawCurve(scale, layers.added[k], layers.layers.lines, colour, canvas);
  }
}

}  // namespace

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
  if (layers.layers.isoclines) {
    DrawIsoclines(scale, layers.isoclines, canvas);
  }
  if (!layers.known_solution.empty()) {
    DrawDashedCurve(scale, layers.known_solution, kKnownSolutionColour, canvas);
  }
  if (layers.section) {
    DrawEventMarks(scale, layers.section_points, EventMark::Dot, kCurveColour,
                   canvas);
  } else {
    DrawCurves(plot, scale, layers, canvas);
  }
  if (!layers.events.empty()) {
    DrawEventMarks(scale, layers.events, EventMark::Plus, kEventColour, canvas);
  }
  if (!layers.legend.empty()) {
    DrawLegend(layers.legend, canvas);
  }
}

void DrawIsoclines(const model::AxisScale& scale,
                   const std::vector<compute::Isocline>& isoclines,
                   Canvas& canvas) {
  for (const compute::Isocline& isocline : isoclines) {
    const std::uint8_t colour =
        isocline.slope == 0 ? kNullIsoclineColour : kIsoclineColour;
    for (const compute::Polyline& line : isocline.curves) {
      DrawCurve(scale, line.points, true, colour, canvas);
    }
  }
}

void DrawDashedCurve(const model::AxisScale& scale,
                     const std::vector<model::Point>& points,
                     std::uint8_t colour,
                     Canvas& canvas) {
  const model::ScreenMap map(scale);
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  constexpr long double kPeriod = kDashLength + kDashGap;
  long double phase = 0.0L;  // screen length walked, modulo kPeriod
  auto near = [&](const model::Point& p) {
    return std::fabs(map.ColumnOffset(p.x)) < kFarAway &&
           std::fabs(map.RowOffset(p.y)) < kFarAway;
  };
  for (std::size_t k = 1; k < points.size(); ++k) {
    // A segment with one end too far away is skipped whole and does not advance the phase, nor
    // does one that is clipped away entirely.
    if (!near(points[k - 1]) || !near(points[k])) {
      continue;
    }
    ScreenPoint a = ToScreen(map, points[k - 1]);
    ScreenPoint b = ToScreen(map, points[k]);
    if (!ClipSegment(kCurveArea, a, b)) {
      continue;
    }
    // Only the visible part counts, and phase outlives the loop over segments, so dashes run on
    // across short segments instead of starting anew at each point.
    const long double length = std::hypot(b.col - a.col, b.row - a.row);
    for (long double at = 0.0L; at < length;) {
      const bool drawn = phase < kDashLength;
      // The piece ends at the segment's end or at the next border between dash and gap. With a
      // dash of 6 and a gap of 4, phase 8 leaves a piece of at most 2, and the fmod below then
      // starts a new dash at 0.
      const long double piece =
          std::min(length - at, (drawn ? kDashLength : kPeriod) - phase);
      if (drawn) {
        const long double t0 = at / length;
        const long double t1 = (at + piece) / length;
        canvas.Line(Round(a.col + (b.col - a.col) * t0),
                    Round(a.row + (b.row - a.row) * t0),
                    Round(a.col + (b.col - a.col) * t1),
                    Round(a.row + (b.row - a.row) * t1));
      }
      at += piece;
      phase = std::fmod(phase + piece, kPeriod);
    }
  }
  canvas.SetColour(saved);
}

void DrawLegend(const std::vector<LegendEntry>& entries, Canvas& canvas) {
  constexpr int kRow = 10;
  constexpr int kStroke = 16;
  std::size_t widest = 0;
  for (const LegendEntry& entry : entries) {
    widest = std::max(widest, entry.text.size());
  }
  const int width = 4 + kStroke + 4 + 8 * static_cast<int>(widest) + 4;
  const int right = model::kPlotRight - 4;
  const int left = right - width;
  const int top = model::kPlotTop + 4;
  const int bottom = top + 3 + kRow * static_cast<int>(entries.size());
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kBackgroundColour);
  for (int row = top + 1; row < bottom; ++row) {
    canvas.Line(left + 1, row, right - 1, row);
  }
  canvas.SetColour(kGridColour);
  canvas.Rectangle(left, top, right, bottom);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int y = top + 2 + kRow * static_cast<int>(k);
    canvas.SetColour(entries[k].colour);
    canvas.Line(left + 4, y + 4, left + 4 + kStroke - 1, y + 4);
    canvas.Line(left + 4, y + 5, left + 4 + kStroke - 1, y + 5);
    canvas.SetColour(kGridColour);
    canvas.OutTextXY(left + 4 + kStroke + 4, y + 1, entries[k].text);
  }
  canvas.SetColour(saved);
}

std::vector<model::Point> StoredCurveValues(const model::PlotData& plot,
                                            const model::AxisScale& scale) {
  const model::ScreenMap map(scale);
  std::vector<model::Point> values;
  // point_last is an index, not a count: -1 reserves nothing and skips the loop, and 4 yields five
  // values. The cap keeps k from passing kMaxPointIndex.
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
