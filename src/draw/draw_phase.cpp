#include "draw/draw_phase.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "draw/clip_segment.h"
#include "draw/draw_layers.h"
#include "draw/equilibrium_symbol.h"
#include "draw/phase_axes.h"
#include "model/screen_map.h"

namespace draw {
namespace {

// The name of a plot axis: t or its variable's (x and y when the result
// names no variables).
std::string_view AxisName(const compute::SystemSolved& solved, int axis) {
  if (axis == compute::kTimeAxis) {
    return "t";
  }
  const auto index = static_cast<std::size_t>(axis);
  if (index < solved.system.variables.size()) {
    return solved.system.variables[index];
  }
  return axis == 0 ? "x" : "y";
}

// Screen offsets beyond this are far outside the picture; they are kept out
// of the integer conversions.
constexpr long double kFarAway = 1.0e7L;
// The arrow head's strokes stand this far off the shaft: 30 degrees.
constexpr long double kHeadCos = 0.86602540378443864676L;
constexpr long double kHeadSin = 0.5L;

void DrawArrow(ScreenPoint centre,
               long double right,
               long double down,
               Canvas& canvas) {
  const long double half = kFieldSegmentLength / 2.0L;
  const ScreenPoint tail{centre.col - right * half, centre.row - down * half};
  const ScreenPoint tip{centre.col + right * half, centre.row + down * half};
  DrawClippedSegment(tail, tip, canvas);
  // The head's strokes: the backward direction turned either way.
  for (const long double turn : {kHeadSin, -kHeadSin}) {
    const long double back_col = -right * kHeadCos + down * turn;
    const long double back_row = -right * turn - down * kHeadCos;
    DrawClippedSegment(tip,
                       {tip.col + back_col * kArrowHeadLength,
                        tip.row + back_row * kArrowHeadLength},
                       canvas);
  }
}

std::vector<model::Point> PhasePoints(
    const std::vector<compute::TimedPoint>& points) {
  std::vector<model::Point> plane;
  plane.reserve(points.size());
  for (const compute::TimedPoint& point : points) {
    plane.push_back({point.x, point.y});
  }
  return plane;
}

// x(t) (or y(t) when `of_y`) of one trajectory as points of the time
// picture.
std::vector<model::Point> TimePoints(
    const std::vector<compute::TimedPoint>& points,
    bool of_y) {
  std::vector<model::Point> curve;
  curve.reserve(points.size());
  for (const compute::TimedPoint& point : points) {
    curve.push_back({point.t, of_y ? point.y : point.x});
  }
  return curve;
}

void DrawPolylines(const model::AxisScale& scale,
                   const std::vector<compute::Polyline>& polylines,
                   std::uint8_t colour,
                   Canvas& canvas) {
  for (const compute::Polyline& line : polylines) {
    DrawCurve(scale, line.points, true, colour, canvas);
  }
}

void DrawEquilibria(const model::AxisScale& scale,
                    const std::vector<compute::Equilibrium>& equilibria,
                    Canvas& canvas) {
  const model::ScreenMap map(scale);
  for (const compute::Equilibrium& point : equilibria) {
    if (!(std::fabs(map.ColumnOffset(point.at.x)) < kFarAway &&
          std::fabs(map.RowOffset(point.at.y)) < kFarAway)) {
      continue;
    }
    const int col = map.Column(point.at.x);
    const int row = map.Row(point.at.y);
    if (kCurveArea.Contains(col, row)) {
      DrawEquilibriumSymbol(col, row, point.kind, point.stable, canvas);
    }
  }
}

void DrawTrajectories(const model::AxisScale& scale,
                      const compute::SystemSolved& solved,
                      const PhaseLayers& layers,
                      Canvas& canvas) {
  for (std::size_t k = 0; k < solved.trajectories.size(); ++k) {
    const std::uint8_t colour =
        k < layers.trajectory_colours.size() ? layers.trajectory_colours[k]
        : k == 0                             ? kCurveColour
                 : AddedCurveColour(static_cast<int>(k) - 1);
    DrawCurve(scale, PhasePoints(solved.trajectories[k].points), layers.lines,
              colour, canvas);
  }
}

}  // namespace

void DrawDirectionField(const model::AxisScale& scale,
                        const DirectionFunction& direction,
                        Canvas& canvas) {
  const model::ScreenMap map(scale);
  if (!(map.x_scale() > 0.0L && map.y_scale() > 0.0L)) {
    return;
  }
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kFieldColour);
  ForEachFieldCell(
      map, [&](long double col, long double row, long double x, long double y) {
        const std::optional<model::Point> fg = direction(x, y);
        if (!fg) {
          return;
        }
        // On the screen: f units of x are f × x_scale pixels to the right, g
        // units of y are g × y_scale pixels up (rows grow downwards).
        const long double right = fg->x * map.x_scale();
        const long double down = -fg->y * map.y_scale();
        const long double length = std::hypot(right, down);
        if (!(length > 0.0L) || !std::isfinite(length)) {
          return;
        }
        DrawArrow({col, row}, right / length, down / length, canvas);
      });
  canvas.SetColour(saved);
}

void DrawPhasePicture(const compute::SystemSolved& solved,
                      std::string_view equation,
                      const BandTexts& band,
                      const PhaseLayers& layers,
                      Canvas& canvas) {
  const PictureAxes axes = PhaseAxes(solved);
  DrawPlotAxes(*axes.plot, equation, band,
               AxisNames{AxisName(solved, solved.axes.horizontal),
                         AxisName(solved, solved.axes.vertical)},
               canvas);
  if (layers.field && solved.PlaneOfTwo()) {
    const long double t = layers.field_t;
    DrawDirectionField(
        axes.scale,
        [&](long double x, long double y) {
          return compute::DirectionAt(solved.system, solved.start, t, x, y);
        },
        canvas);
  }
  if (layers.nullclines) {
    DrawPolylines(axes.scale, solved.f_nullcline, kFNullclineColour, canvas);
    DrawPolylines(axes.scale, solved.g_nullcline, kGNullclineColour, canvas);
  }
  if (layers.separatrices) {
    for (const compute::Separatrix& separatrix : solved.separatrices) {
      DrawCurve(axes.scale, separatrix.curve.points, true, kSeparatrixColour,
                canvas);
    }
  }
  DrawTrajectories(axes.scale, solved, layers, canvas);
  if (solved.cycles) {
    for (const compute::ShownCycle& shown : *solved.cycles) {
      DrawCurve(axes.scale, PhasePoints(shown.curve.points), true, kCycleColour,
                canvas);
    }
  }
  if (layers.equilibria) {
    DrawEquilibria(axes.scale, solved.equilibria, canvas);
  }
  if (!layers.legend.empty()) {
    DrawLegend(layers.legend, canvas);
  }
}

void DrawTimePicture(const compute::SystemSolved& solved,
                     std::string_view equation,
                     const BandTexts& band,
                     bool lines,
                     Canvas& canvas) {
  const PictureAxes axes = TimeAxes(solved);
  DrawPlotAxes(*axes.plot, equation, band, AxisNames{"t", ""}, canvas);
  // The value axis is named by its two curves' colours.
  const auto& geometry = axes.plot->axis_geometry;
  const int col = static_cast<std::int16_t>(geometry[model::kYAxisCol]);
  const int row = static_cast<std::int16_t>(geometry[model::kYAxisTop]) + 10;
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kTimeXColour);
  canvas.OutTextXY(col - 18, row, AxisName(solved, solved.axes.horizontal));
  canvas.SetColour(kTimeYColour);
  canvas.OutTextXY(col - 10, row, AxisName(solved, solved.axes.vertical));
  canvas.SetColour(saved);
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    DrawCurve(axes.scale, TimePoints(trajectory.points, false), lines,
              kTimeXColour, canvas);
    DrawCurve(axes.scale, TimePoints(trajectory.points, true), lines,
              kTimeYColour, canvas);
  }
}

}  // namespace draw
