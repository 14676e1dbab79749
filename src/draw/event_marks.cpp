#include "draw/event_marks.h"

#include <cmath>

#include "draw/draw_layers.h"
#include "model/screen_map.h"

namespace draw {

namespace {

// Beyond this many pixels from the plot area a point is not mapped (its
// pixel would not fit an int).
constexpr long double kFarAway = 1.0e6L;

long double Coordinate(int axis, const compute::EventPoint& point) {
  return axis == compute::kTimeAxis
             ? point.t
             : point.state[static_cast<std::size_t>(axis)];
}

}  // namespace

void DrawEventMarks(const model::AxisScale& scale,
                    const std::vector<model::Point>& points,
                    EventMark mark,
                    std::uint8_t colour,
                    Canvas& canvas) {
  const model::ScreenMap map(scale);
  const int arm = mark == EventMark::Plus ? 3 : 1;
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  for (const model::Point& point : points) {
    if (!(std::fabs(map.ColumnOffset(point.x)) < kFarAway &&
          std::fabs(map.RowOffset(point.y)) < kFarAway)) {
      continue;
    }
    const int col = map.Column(point.x);
    const int row = map.Row(point.y);
    if (kCurveArea.Contains(col, row)) {
      canvas.Line(col - arm, row, col + arm, row);
      canvas.Line(col, row - arm, col, row + arm);
    }
  }
  canvas.SetColour(saved);
}

std::vector<model::Point> EventPlanePoints(
    const compute::Trajectory& trajectory,
    const compute::CompiledEvents& events,
    const compute::PlotAxes& axes,
    bool sections) {
  std::vector<model::Point> points;
  for (const compute::EventPoint& point : trajectory.events) {
    const auto k = static_cast<std::size_t>(point.event);
    if (k < events.requests.size() && events.requests[k].section == sections) {
      points.push_back({Coordinate(axes.horizontal, point),
                        Coordinate(axes.vertical, point)});
    }
  }
  return points;
}

}  // namespace draw
