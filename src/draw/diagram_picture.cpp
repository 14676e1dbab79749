#include "draw/diagram_picture.h"

#include <cmath>
#include <limits>
#include <vector>

#include "draw/draw_layers.h"
#include "draw/equilibrium_symbol.h"
#include "model/screen_map.h"

namespace draw {

namespace {

// Screen offsets beyond this are far outside the picture; they are kept out
// of the integer conversions.
constexpr long double kFarAway = 1.0e7L;
// The mark of a special point: a square of this half-width.
constexpr int kMarkRadius = 3;

double ValueOf(const std::vector<double>& state, int variable) {
  const auto index = static_cast<std::size_t>(variable);
  return index < state.size() ? state[index]
                              : std::numeric_limits<double>::quiet_NaN();
}

// The pixel of (value, y), or nothing when it lies outside the plot area.
std::optional<std::pair<int, int>> PixelOf(const model::ScreenMap& map,
                                           double value,
                                           double y) {
  if (!(std::fabs(map.ColumnOffset(value)) < kFarAway &&
        std::fabs(map.RowOffset(y)) < kFarAway)) {
    return std::nullopt;
  }
  const int col = map.Column(value);
  const int row = map.Row(y);
  if (!kCurveArea.Contains(col, row)) {
    return std::nullopt;
  }
  return std::pair{col, row};
}

// A branch of equilibria: each run of segments of one kind as one solid or
// dashed line, a segment solid when both its ends are stable.
void DrawEquilibriumBranch(const model::AxisScale& scale,
                           const compute::Branch& branch,
                           int variable,
                           Canvas& canvas) {
  const std::vector<compute::BranchPoint>& points = branch.points;
  std::size_t begin = 0;
  while (begin + 1 < points.size()) {
    const bool stable = points[begin].stable && points[begin + 1].stable;
    std::vector<model::Point> run{
        {points[begin].value, ValueOf(points[begin].state, variable)}};
    std::size_t end = begin + 1;
    for (; end < points.size(); ++end) {
      if ((points[end - 1].stable && points[end].stable) != stable) {
        break;
      }
      run.push_back({points[end].value, ValueOf(points[end].state, variable)});
    }
    if (stable) {
      DrawCurve(scale, run, true, kEquilibriumBranchColour, canvas);
    } else {
      DrawDashedCurve(scale, run, kEquilibriumBranchColour, canvas);
    }
    begin = end - 1;
  }
}

void DrawCycleBranch(const model::AxisScale& scale,
                     const compute::Branch& branch,
                     int variable,
                     Canvas& canvas) {
  const model::ScreenMap map(scale);
  for (const compute::BranchPoint& point : branch.points) {
    for (const double y :
         {ValueOf(point.min, variable), ValueOf(point.max, variable)}) {
      if (auto pixel = PixelOf(map, point.value, y)) {
        // The symbol of a node: a disc, filled when stable.
        DrawEquilibriumSymbol(pixel->first, pixel->second,
                              compute::EquilibriumKind::Node, point.stable,
                              canvas);
      }
    }
  }
}

// Whether the branch of `point` rises to the right on the screen there:
// from its nearest point to the next one (or the one before).
bool Rises(const model::ScreenMap& map,
           const compute::Diagram& diagram,
           const compute::SpecialPoint& point,
           int variable) {
  const auto index = static_cast<std::size_t>(point.branch);
  if (index >= diagram.branches.size() ||
      diagram.branches[index].points.size() < 2) {
    return false;
  }
  const std::vector<compute::BranchPoint>& points =
      diagram.branches[index].points;
  std::size_t nearest = 0;
  long double best = std::numeric_limits<long double>::infinity();
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double d = std::hypot(
        map.ColumnOffset(points[k].value) - map.ColumnOffset(point.value),
        map.RowOffset(ValueOf(points[k].state, variable)) -
            map.RowOffset(ValueOf(point.state, variable)));
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  const std::size_t a = nearest + 1 < points.size() ? nearest : nearest - 1;
  const long double right =
      map.ColumnOffset(points[a + 1].value) - map.ColumnOffset(points[a].value);
  const long double up = map.RowOffset(ValueOf(points[a + 1].state, variable)) -
                         map.RowOffset(ValueOf(points[a].state, variable));
  return right * up > 0.0L;
}

void DrawSpecialPoints(const model::AxisScale& scale,
                       const compute::Diagram& diagram,
                       int variable,
                       Canvas& canvas) {
  const model::ScreenMap map(scale);
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kSpecialPointColour);
  for (const compute::SpecialPoint& point : diagram.special_points) {
    const auto pixel =
        PixelOf(map, point.value, ValueOf(point.state, variable));
    if (!pixel) {
      continue;
    }
    const auto [col, row] = *pixel;
    canvas.Rectangle(col - kMarkRadius, row - kMarkRadius, col + kMarkRadius,
                     row + kMarkRadius);
    // The label right of the mark, on the side of the branch's line that
    // lies open: below a line that rises, above one that falls.
    const bool below = Rises(map, diagram, point, variable);
    const int text_col = std::min(col + 5, model::kPlotRight - 16);
    const int text_row = below ? std::min(row + 6, model::kPlotBottom - 9)
                               : std::max(row - 13, model::kPlotTop);
    canvas.OutTextXY(text_col, text_row, SpecialPointLabel(point.kind));
  }
  canvas.SetColour(saved);
}

}  // namespace

PictureAxes DiagramAxes(const compute::Diagram& diagram, int variable) {
  long double lo = std::numeric_limits<long double>::infinity();
  long double hi = -lo;
  auto add = [&](double value) {
    if (std::isfinite(value)) {
      lo = std::min<long double>(lo, value);
      hi = std::max<long double>(hi, value);
    }
  };
  for (const compute::Branch& branch : diagram.branches) {
    for (const compute::BranchPoint& point : branch.points) {
      add(ValueOf(point.state, variable));
      add(ValueOf(point.min, variable));
      add(ValueOf(point.max, variable));
    }
  }
  if (lo > hi) {
    lo = hi = 0.0L;
  }
  const long double from = std::min(diagram.from, diagram.to);
  const long double to = std::max(diagram.from, diagram.to);
  if (std::optional<PictureAxes> axes = FitAxes(from, to, lo, hi)) {
    return std::move(*axes);
  }
  return std::move(*FitAxes(0.0L, 1.0L, 0.0L, 0.0L));
}

std::string_view SpecialPointLabel(compute::SpecialKind kind) {
  switch (kind) {
    case compute::SpecialKind::Fold:
      return "LP";
    case compute::SpecialKind::Hopf:
      return "HB";
    case compute::SpecialKind::Branch:
      return "BP";
  }
  return "";
}

void DrawDiagramPicture(const compute::Diagram& diagram,
                        int variable,
                        std::string_view equation,
                        const BandTexts& band,
                        Canvas& canvas) {
  DrawDiagramPicture(diagram, variable, DiagramAxes(diagram, variable),
                     equation, band, canvas);
}

void DrawDiagramPicture(const compute::Diagram& diagram,
                        int variable,
                        const PictureAxes& axes,
                        std::string_view equation,
                        const BandTexts& band,
                        Canvas& canvas) {
  const auto index = static_cast<std::size_t>(variable);
  // Both arms as views: a std::string and "" would make a temporary string.
  const std::string_view name = index < diagram.variables.size()
                                    ? std::string_view(diagram.variables[index])
                                    : std::string_view();
  DrawPlotAxes(*axes.plot, equation, band, AxisNames{diagram.parameter, name},
               canvas);
  for (const compute::Branch& branch : diagram.branches) {
    if (branch.kind == compute::BranchKind::Equilibria) {
      DrawEquilibriumBranch(axes.scale, branch, variable, canvas);
    } else {
      DrawCycleBranch(axes.scale, branch, variable, canvas);
    }
  }
  DrawSpecialPoints(axes.scale, diagram, variable, canvas);
}

}  // namespace draw
