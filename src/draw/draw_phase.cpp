#include "draw/draw_phase.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "draw/clip_segment.h"
#include "draw/draw_layers.h"
#include "draw/draw_view3.h"
#include "draw/equilibrium_symbol.h"
#include "draw/event_marks.h"
#include "draw/phase_axes.h"
#include "model/screen_map.h"

namespace draw {
namespace {

// Screen offsets beyond this are far outside the picture; they are kept out
// of the integer conversions.
constexpr long double kFarAway = 1.0e7L;
// The arrow head's strokes stand this far off the shaft: 30 degrees.
constexpr long double kHeadCos = 0.86602540378443864676L;
constexpr long double kHeadSin = 0.5L;

// Expects (right, down) to have length 1, since it is multiplied directly by pixel lengths, and
// draws in whatever colour is current. The shaft reaches 9 pixels to either side of the centre:
// pointing right at (34, 33), it runs from column 25 to 43.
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
    // For an arrow pointing right, (1, 0), the first turn gives (-0.87, -0.5), a stroke going back
    // and up from the tip, and the second gives (-0.87, 0.5), back and down.
    const long double back_col = -right * kHeadCos + down * turn;
    const long double back_row = -right * turn - down * kHeadCos;
    DrawClippedSegment(tip,
                       {tip.col + back_col * kArrowHeadLength,
                        tip.row + back_row * kArrowHeadLength},
                       canvas);
  }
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
    const model::Point at = point.PlanePoint();
    if (!(std::fabs(map.ColumnOffset(at.x)) < kFarAway &&
          std::fabs(map.RowOffset(at.y)) < kFarAway)) {
      continue;
    }
    const int col = map.Column(at.x);
    const int row = map.Row(at.y);
    if (kCurveArea.Contains(col, row)) {
      DrawEquilibriumSymbol(col, row, point.kind, point.stable, canvas);
    }
  }
}

// The points of `curve` in `axes`, read from its states: a cycle keeps the
// points of the axes it was found in.
std::vector<model::Point> InAxes(const compute::Trajectory& curve,
                                 const compute::PlotAxes& axes) {
  const std::size_t n =
      curve.points.empty() ? 0 : curve.states.size() / curve.points.size();
  if (n == 0) {
    return curve.PlanePoints();
  }
  const auto value = [&](int axis, std::size_t k) -> long double {
    if (axis == compute::kTimeAxis) {
      return curve.points[k].t;
    }
    const auto i = static_cast<std::size_t>(axis);
    return i < n ? curve.states[k * n + i] : 0.0L;
  };
  std::vector<model::Point> points;
  points.reserve(curve.points.size());
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    points.push_back({value(axes.horizontal, k), value(axes.vertical, k)});
  }
  return points;
}

void DrawTrajectories(const model::AxisScale& scale,
                      const compute::Solved& solved,
                      const PhaseLayers& layers,
                      Canvas& canvas) {
  for (std::size_t k = 0; k < solved.trajectories.size(); ++k) {
    const std::uint8_t colour =
        k < layers.trajectory_colours.size() ? layers.trajectory_colours[k]
        : k == 0                             ? kCurveColour
                 : AddedCurveColour(static_cast<int>(k) - 1);
    const compute::Trajectory& trajectory = solved.trajectories[k];
    if (layers.section) {
      DrawEventMarks(scale,
                     EventPlanePoints(trajectory, solved.compiled_events,
                                      solved.axes, true),
                     EventMark::Dot, colour, canvas);
    } else {
      DrawCurve(scale, trajectory.points, layers.lines, colour, canvas);
    }
  }
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    DrawEventMarks(scale,
                   EventPlanePoints(trajectory, solved.compiled_events,
                                    solved.axes, false),
                   EventMark::Plus, kEventColour, canvas);
  }
}

}  // namespace

void DrawDirectionField(const model::AxisScale& scale,
                        const DirectionFunction& direction,
                        Canvas& canvas) {
  const model::ScreenMap map(scale);
  // Also turns away NaN scales, which a plain "<= 0" test would let through.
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
        // The length is taken after scaling to pixels, so all arrows come out equally long on the
        // screen. With scales 150 and 210, f = g = 1 gives (150, -210), length about 258, and the
        // direction (0.58, -0.81).
        const long double length = std::hypot(right, down);
        // Where both components are zero there is no direction and the division would fail;
        // infinite or NaN lengths are dropped too, leaving the cell empty.
        if (!(length > 0.0L) || !std::isfinite(length)) {
          return;
        }
        DrawArrow({col, row}, right / length, down / length, canvas);
      });
  canvas.SetColour(saved);
}

void DrawPhasePicture(const compute::Solved& solved,
                      std::string_view equation,
                      const BandTexts& band,
                      const PhaseLayers& layers,
                      Canvas& canvas) {
  if (solved.axes.ThreeD()) {
    DrawView3Picture(solved, equation, band, layers, canvas);
    return;
  }
  const PictureAxes axes = PhaseAxes(solved);
  DrawPlotAxes(*axes.plot, FittedBandEquation(equation, band), band,
               AxisNames{CoordinateName(solved, solved.axes.horizontal),
                         CoordinateName(solved, solved.axes.vertical)},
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
  // Nullclines and separatrices are curves of the plane of two: another
  // pair of axes (t across, say) does not show them.
  if (layers.nullclines && solved.PlaneOfTwo()) {
    DrawPolylines(axes.scale, solved.f_nullcline, kFNullclineColour, canvas);
    DrawPolylines(axes.scale, solved.g_nullcline, kGNullclineColour, canvas);
  }
  if (layers.separatrices && solved.PlaneOfTwo()) {
    for (const compute::Separatrix& separatrix : solved.separatrices) {
      DrawCurve(axes.scale, separatrix.curve.points, true, kSeparatrixColour,
                canvas);
    }
  }
  DrawTrajectories(axes.scale, solved, layers, canvas);
  if (solved.cycles) {
    for (const compute::ShownCycle& shown : *solved.cycles) {
      DrawCurve(axes.scale, InAxes(shown.curve, solved.axes), true,
                kCycleColour, canvas);
    }
  }
  // Beyond the plane of two the equilibria are drawn in three dimensions.
  if (layers.equilibria && solved.PlaneOfTwo()) {
    DrawEquilibria(axes.scale, solved.equilibria, canvas);
  }
  if (!layers.legend.empty()) {
    DrawLegend(layers.legend, canvas);
  }
}

std::uint8_t TimeColour(std::size_t index) {
  constexpr std::uint8_t kFirst[] = {kTimeXColour, kTimeYColour, 12, 10, 13, 9};
  if (index < std::size(kFirst)) {
    return kFirst[index];
  }
  return AddedCurveColour(static_cast<int>(index - std::size(kFirst)));
}

void DrawTimePicture(const compute::Solved& solved,
                     std::string_view equation,
                     const BandTexts& band,
                     bool lines,
                     Canvas& canvas) {
  const PictureAxes axes = TimeAxes(solved);
  DrawPlotAxes(*axes.plot, FittedBandEquation(equation, band), band,
               AxisNames{"t", ""}, canvas);
  const std::vector<int> coordinates = TimeCoordinates(solved);
  std::vector<LegendEntry> legend;
  for (std::size_t c = 0; c < coordinates.size(); ++c) {
    const std::uint8_t colour = TimeColour(c);
    legend.push_back(
        {colour, std::string(CoordinateName(solved, coordinates[c]))});
    for (const compute::Trajectory& trajectory : solved.trajectories) {
      std::vector<model::Point> curve;
      curve.reserve(trajectory.points.size());
      for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
        curve.push_back({trajectory.points[k].t,
                         CoordinateAt(solved, trajectory, k, coordinates[c])});
      }
      DrawCurve(axes.scale, curve, lines, colour, canvas);
    }
  }
  if (!legend.empty()) {
    DrawLegend(legend, canvas);
  }
}

}  // namespace draw
