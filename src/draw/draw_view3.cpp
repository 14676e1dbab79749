#include "draw/draw_view3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw/clip_segment.h"
#include "draw/draw_layers.h"
#include "draw/equilibrium_symbol.h"
#include "draw/phase_axes.h"

namespace draw {

namespace {

// Corners or edges that fall within this many pixels count as one.
constexpr double kSamePlace = 0.5;
// Positions beyond this are far off the picture: no pixel to round to.
constexpr long double kFar = 1.0e7L;

ScreenPoint On(const model::Projected& p) {
  return {p.col, p.row};
}

// The unit point on the edge of `axis` at `edge` with coordinate `along`.
model::Projected EdgePoint(const model::Projection3& projection,
                           int axis,
                           const std::array<double, 2>& edge,
                           double along) {
  std::array<double, 3> unit{};
  std::size_t other = 0;
  for (int k = 0; k < 3; ++k) {
    unit[static_cast<std::size_t>(k)] = k == axis ? along : edge[other++];
  }
  return projection.ProjectUnit(unit[0], unit[1], unit[2]);
}

void DrawEdges(const model::Projection3& projection, Canvas& canvas) {
  canvas.SetColour(kBoxColour);
  for (int axis = 0; axis < 3; ++axis) {
    for (const double a : {-1.0, 1.0}) {
      for (const double b : {-1.0, 1.0}) {
        DrawClippedSegment(On(EdgePoint(projection, axis, {a, b}, -1.0)),
                           On(EdgePoint(projection, axis, {a, b}, 1.0)),
                           canvas);
      }
    }
  }
}

// The texts written so far: a label that would overlap one of them (two
// axes meet at a corner) is left out.
struct TextBox {
  int left, top, right, bottom;
  bool Overlaps(const TextBox& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

void OutTextIfFree(ScreenPoint place,
                   std::string_view text,
                   std::vector<TextBox>& written,
                   Canvas& canvas) {
  const int x = static_cast<int>(std::lround(place.col));
  const int y = static_cast<int>(std::lround(place.row));
  const TextBox box{x, y, x + 8 * static_cast<int>(text.size()) - 1, y + 7};
  for (const TextBox& other : written) {
    if (box.Overlaps(other)) {
      return;
    }
  }
  written.push_back(box);
  canvas.OutTextXY(x, y, text);
}

// The ticks, labels and name of one axis on its edge, pointing away from
// the box's centre on the screen.
void DrawAxisTicks(const model::Projection3& projection,
                   int axis,
                   const model::NiceAxis& fitted,
                   std::string_view name,
                   std::vector<TextBox>& written,
                   Canvas& canvas) {
  const std::array<double, 2> edge = TickEdge(projection, axis);
  const model::Projected middle = EdgePoint(projection, axis, edge, 0.0);
  double out_col = middle.col - model::kBoxCentreColumn;
  double out_row = middle.row - model::kBoxCentreRow;
  const double length = std::hypot(out_col, out_row);
  if (length < 1.0) {
    // The edge is seen end on, through the centre: its labels go below
    // (the third axis's to the left).
    out_col = axis == 2 ? -1.0 : 0.0;
    out_row = axis == 2 ? 0.0 : 1.0;
  } else {
    out_col /= length;
    out_row /= length;
  }
  canvas.SetColour(kGridColour);
  DrawClippedSegment(On(EdgePoint(projection, axis, edge, -1.0)),
                     On(EdgePoint(projection, axis, edge, 1.0)), canvas);
  int widest = 0;
  // A text's centre this far out from its point clears the tick: half the
  // text's extent in the outward direction, plus a gap.
  const auto text_at = [&](const model::Projected& at, int width, double gap) {
    const double reach =
        gap + 0.5 * width * std::fabs(out_col) + 4.0 * std::fabs(out_row);
    return ScreenPoint{at.col + out_col * reach - 0.5 * width,
                       at.row + out_row * reach - 4.0};
  };
  for (const double tick : fitted.ticks) {
    const model::Projected at =
        EdgePoint(projection, axis, edge, projection.Unit(axis, tick));
    DrawClippedSegment(
        On(at),
        {at.col + out_col * kBoxTickLength, at.row + out_row * kBoxTickLength},
        canvas);
    const std::string label = model::TickLabel(tick, fitted.step);
    const int width = 8 * static_cast<int>(label.size());
    widest = std::max(widest, width);
    OutTextIfFree(text_at(at, width, kBoxTickLength + 4.0), label, written,
                  canvas);
  }
  const int name_width = 8 * static_cast<int>(name.size());
  const ScreenPoint place =
      text_at(middle, name_width,
              kBoxTickLength + 12.0 + widest * std::fabs(out_col) +
                  8.0 * std::fabs(out_row));
  OutTextIfFree(place, name, written, canvas);
}

void DrawTrajectory(const compute::Solved& solved,
                    const compute::Trajectory& trajectory,
                    const model::Projection3& projection,
                    bool lines,
                    std::uint8_t colour,
                    Canvas& canvas) {
  const compute::PlotAxes& axes = solved.axes;
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(colour);
  ScreenPoint last{std::numeric_limits<long double>::quiet_NaN(), 0.0L};
  for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
    const ScreenPoint here = On(
        projection.Project(CoordinateAt(solved, trajectory, k, axes.horizontal),
                           CoordinateAt(solved, trajectory, k, axes.vertical),
                           CoordinateAt(solved, trajectory, k, axes.depth)));
    const bool end = k + 1 == trajectory.points.size();
    if (lines) {
      // Points closer than a pixel to the last one drawn to wait for the
      // next: the line looks the same with a fraction of the segments.
      if (last.Finite() && here.Finite() && !end &&
          std::fabs(here.col - last.col) < 1.0L &&
          std::fabs(here.row - last.row) < 1.0L) {
        continue;
      }
      if (last.Finite() && here.Finite()) {
        DrawClippedSegment(last, here, canvas);
      }
    } else if (here.Finite() && std::fabs(here.col) < kFar &&
               std::fabs(here.row) < kFar) {
      const long double col = std::round(here.col);
      const long double row = std::round(here.row);
      if (kCurveArea.Contains(static_cast<int>(col), static_cast<int>(row))) {
        canvas.PutPixel(static_cast<int>(col), static_cast<int>(row), colour);
      }
    }
    last = here;
  }
  canvas.SetColour(saved);
}

// The coordinate `axis` of an equilibrium of every variable.
double EquilibriumCoordinate(const compute::Equilibrium& e, int axis) {
  const auto index = static_cast<std::size_t>(axis);
  return axis >= 0 && index < e.at.size()
             ? e.at[index]
             : std::numeric_limits<double>::quiet_NaN();
}

void DrawEquilibria(const compute::Solved& solved,
                    const model::Projection3& projection,
                    Canvas& canvas) {
  for (const compute::Equilibrium& e : solved.equilibria) {
    const model::Projected at =
        projection.Project(EquilibriumCoordinate(e, solved.axes.horizontal),
                           EquilibriumCoordinate(e, solved.axes.vertical),
                           EquilibriumCoordinate(e, solved.axes.depth));
    if (!On(at).Finite() || !(std::fabs(at.col) < kFar) ||
        !(std::fabs(at.row) < kFar)) {
      continue;
    }
    const int col = static_cast<int>(std::lround(at.col));
    const int row = static_cast<int>(std::lround(at.row));
    if (kCurveArea.Contains(col, row)) {
      DrawEquilibriumSymbol(col, row, e.kind, e.stable, canvas);
    }
  }
}

}  // namespace

// How far beyond the first trajectory's box, in its scale, the others still
// widen the 3-D box.
constexpr double kReach = 1000.0;

std::array<model::NiceAxis, 3> BoxAxes(const compute::Solved& solved) {
  const std::array<int, 3> axes = {solved.axes.horizontal, solved.axes.vertical,
                                   solved.axes.depth};
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::array<double, 3> low;
  std::array<double, 3> high;
  low.fill(kInfinity);
  high.fill(-kInfinity);
  // The first trajectory's box (the problem's, where it has points), then
  // every point of the others within kReach times its scale of it: an
  // added trajectory that runs away (Lorenz's backward in time, to 1E+46)
  // does not squash the rest into a corner.
  std::array<double, 3> reach_low;
  std::array<double, 3> reach_high;
  reach_low.fill(-kInfinity);
  reach_high.fill(kInfinity);
  auto widen = [&](const compute::Trajectory& trajectory) {
    for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
      std::array<double, 3> value;
      bool within = true;
      for (std::size_t a = 0; a < 3; ++a) {
        value[a] = CoordinateAt(solved, trajectory, k, axes[a]);
        within = within && std::isfinite(value[a]) &&
                 value[a] >= reach_low[a] && value[a] <= reach_high[a];
      }
      for (std::size_t a = 0; within && a < 3; ++a) {
        low[a] = std::min(low[a], value[a]);
        high[a] = std::max(high[a], value[a]);
      }
    }
  };
  std::size_t first = 0;
  while (first < solved.trajectories.size() &&
         solved.trajectories[first].points.empty()) {
    ++first;
  }
  if (first < solved.trajectories.size()) {
    widen(solved.trajectories[first]);
    for (std::size_t a = 0; a < 3 && low[a] <= high[a]; ++a) {
      const double scale = std::max(
          {high[a] - low[a], std::fabs(low[a]), std::fabs(high[a]), 1.0});
      reach_low[a] = low[a] - kReach * scale;
      reach_high[a] = high[a] + kReach * scale;
    }
    for (std::size_t k = first + 1; k < solved.trajectories.size(); ++k) {
      widen(solved.trajectories[k]);
    }
  }
  std::array<model::NiceAxis, 3> fitted;
  for (std::size_t a = 0; a < 3; ++a) {
    fitted[a] = low[a] <= high[a] ? model::FitNiceAxis(low[a], high[a])
                                  : model::FitNiceAxis(-1.0, 1.0);
  }
  return fitted;
}

std::array<double, 2> TickEdge(const model::Projection3& projection, int axis) {
  std::array<double, 2> best{-1.0, -1.0};
  model::Projected best_at = EdgePoint(projection, axis, best, 0.0);
  for (const double a : {-1.0, 1.0}) {
    for (const double b : {-1.0, 1.0}) {
      const model::Projected at = EdgePoint(projection, axis, {a, b}, 0.0);
      // Lower on the screen (the third axis: further left) wins; a tie goes
      // to the edge nearer the eye.
      const double gain =
          axis == 2 ? best_at.col - at.col : at.row - best_at.row;
      if (gain > kSamePlace ||
          (gain > -kSamePlace && at.depth > best_at.depth + 1e-9)) {
        best = {a, b};
        best_at = at;
      }
    }
  }
  return best;
}

void DrawView3Picture(const compute::Solved& solved,
                      std::string_view equation,
                      const BandTexts& band,
                      const PhaseLayers& layers,
                      Canvas& canvas) {
  DrawStatusBand(FittedBandEquation(equation, band), band, canvas);
  const std::uint8_t saved = canvas.GetColour();
  const std::array<model::NiceAxis, 3> fitted = BoxAxes(solved);
  const model::Projection3 projection(
      {model::BoxSpan{fitted[0].min, fitted[0].max},
       model::BoxSpan{fitted[1].min, fitted[1].max},
       model::BoxSpan{fitted[2].min, fitted[2].max}},
      layers.view3);
  DrawEdges(projection, canvas);
  const std::array<int, 3> axes = {solved.axes.horizontal, solved.axes.vertical,
                                   solved.axes.depth};
  std::vector<TextBox> written;
  for (int a = 0; a < 3; ++a) {
    DrawAxisTicks(projection, a, fitted[static_cast<std::size_t>(a)],
                  CoordinateName(solved, axes[static_cast<std::size_t>(a)]),
                  written, canvas);
  }
  for (std::size_t k = 0; k < solved.trajectories.size(); ++k) {
    const std::uint8_t colour =
        k < layers.trajectory_colours.size() ? layers.trajectory_colours[k]
        : k == 0                             ? kCurveColour
                 : AddedCurveColour(static_cast<int>(k) - 1);
    DrawTrajectory(solved, solved.trajectories[k], projection, layers.lines,
                   colour, canvas);
  }
  if (layers.equilibria) {
    DrawEquilibria(solved, projection, canvas);
  }
  if (!layers.legend.empty()) {
    DrawLegend(layers.legend, canvas);
  }
  canvas.SetColour(saved);
}

}  // namespace draw
