#pragma once

// The picture's optional layers, drawn over (or, for the field, under the
// curves of) the picture that DrawPlot makes. The explorer and the command
// line draw them with the same routines.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/isoclines.h"
#include "compute/result.h"
#include "draw/canvas.h"
#include "draw/clip_segment.h"
#include "draw/draw_plot.h"
#include "draw/theme.h"
#include "model/plot_data.h"
#include "model/screen_map.h"
#include "model/value_point.h"

namespace draw {

/// Colour of the slope field's segments (palette index).
inline constexpr std::uint8_t kFieldColour = bgi::kCyan;
/// Colours of the isoclines: the nullcline (slope 0, where solutions turn)
/// light red, the other slopes a quieter dark grey (light grey on paper).
inline constexpr std::uint8_t kNullIsoclineColour = bgi::kLightRed;
inline constexpr std::uint8_t kIsoclineColour = bgi::kDarkGrey;
/// How many added solutions get colours of their own: the palette's curve
/// colours (bgi::kFirstCurveColour on), each told apart from the others,
/// from the problem's curve, the field, the grid and the texts in either
/// theme. The seventeenth added curve takes the first colour again.
inline constexpr int kAddedCurveColourCount = bgi::kCurveColourCount;

/// The colour of added curve `index` (0 for the first added curve).
constexpr std::uint8_t AddedCurveColour(int index) {
  return static_cast<std::uint8_t>(bgi::kFirstCurveColour +
                                   static_cast<unsigned>(index) %
                                       kAddedCurveColourCount);
}

/// The slope field's grid: kFieldColumns × kFieldRows cells over the plot
/// area, one segment of at most kFieldSegmentLength pixels at each cell's
/// centre.
inline constexpr int kFieldColumns = 20;
inline constexpr int kFieldRows = 15;
inline constexpr int kFieldSegmentLength = 18;

/// Where curves and field segments are drawn: the plot area and the row
/// above it, where y_axis_max lies.
inline constexpr ClipRect kCurveArea{model::kPlotLeft, model::kPlotTop - 1,
                                     model::kPlotRight, model::kPlotBottom};

/// Draws the segment a–b (screen positions, not rounded) in the current
/// colour, cut to kCurveArea before it is rounded to pixels; nothing when
/// no part of it is there or an end is not finite.
void DrawClippedSegment(ScreenPoint a, ScreenPoint b, Canvas& canvas);

/// Which layers to draw.
struct Layers {
  bool field = false;      ///< slope field under the curves
  bool lines = false;      ///< curves joined by line segments instead of dots
  bool isoclines = false;  ///< curves f = c over the field, under the curves
};

/// Calls `draw(col, row, x, y)` for the centre of each cell of the field's
/// grid (kFieldColumns × kFieldRows over the plot area), row by row from the
/// top: the centre in (fractional) pixels and its values under `map`. The
/// slope field and the direction field of a system share this grid.
template <typename DrawCell>
void ForEachFieldCell(const model::ScreenMap& map, DrawCell&& draw) {
  const long double cell_width =
      static_cast<long double>(model::kPlotRight - model::kPlotLeft) /
      kFieldColumns;
  const long double cell_height =
      static_cast<long double>(model::kPlotBottom - model::kPlotTop) /
      kFieldRows;
  for (int j = 0; j < kFieldRows; ++j) {
    const long double row = model::kPlotTop + (j + 0.5L) * cell_height;
    const long double y = map.Y(row);
    for (int i = 0; i < kFieldColumns; ++i) {
      const long double col = model::kPlotLeft + (i + 0.5L) * cell_width;
      draw(col, row, map.X(col), y);
    }
  }
}

/// f(x, y) for the field, or nothing where f faults or is not finite.
using SlopeFunction =
    std::function<std::optional<long double>(long double, long double)>;

/// Draws short segments in kFieldColour on a regular grid (kFieldColumns ×
/// kFieldRows cells) over the plot area, each through its cell's centre with
/// the direction of f there in screen terms (the axes' scales differ, so a
/// slope of 1 is not 45° in general). A point where `slope` gives nothing
/// gets no segment. The current colour is left unchanged.
void DrawSlopeField(const model::AxisScale& scale,
                    const SlopeFunction& slope,
                    Canvas& canvas);

/// Draws one curve given as values, in `colour`, clipped to the plot area
/// (columns 19..619, rows 18..439: row 18 is y_axis_max). As dots, each
/// point is the pixel ScreenMap's Column and Row give it, so a curve's values
/// fall on the pixels a plot file stores for them; with `lines`, neighbouring
/// points are joined by segments (a point that is not finite breaks the
/// line). Values far outside the picture are fine. The current colour is
/// left unchanged.
void DrawCurve(const model::AxisScale& scale,
               const std::vector<model::Point>& points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas);

/// DrawCurve of a trajectory's points in the picture's two axes.
void DrawCurve(const model::AxisScale& scale,
               std::span<const compute::TimedPoint> points,
               bool lines,
               std::uint8_t colour,
               Canvas& canvas);

/// Colour of a known solution's dashed line (palette index): grey, apart
/// from every curve's colour in either theme.
inline constexpr std::uint8_t kKnownSolutionColour = bgi::kLightGrey;
/// The dashes of a known solution: this many pixels drawn, then a gap.
inline constexpr int kDashLength = 6;
inline constexpr int kDashGap = 4;

/// Draws `points` joined by a dashed line in `colour`, clipped as DrawCurve
/// clips; the dashes run on along the whole line. A point that is not
/// finite breaks it.
void DrawDashedCurve(const model::AxisScale& scale,
                     const std::vector<model::Point>& points,
                     std::uint8_t colour,
                     Canvas& canvas);

/// One line of a picture's legend: a short stroke in `colour`, then `text`
/// (CP437).
struct LegendEntry {
  std::uint8_t colour = kBackgroundColour;
  std::string text;
};

/// Draws `entries` at the top right of the plot area, one per row of 10
/// pixels, on the background colour inside a frame in kGridColour.
void DrawLegend(const std::vector<LegendEntry>& entries, Canvas& canvas);

/// The values of the curve pixels `plot` stores, read under `scale` (the
/// axes the pixels were made for): DrawCurve puts them back on exactly
/// these pixels, in their order.
std::vector<model::Point> StoredCurveValues(const model::PlotData& plot,
                                            const model::AxisScale& scale);

/// What DrawLayeredPlot draws besides the picture itself.
struct PictureLayers {
  Layers layers;
  /// f for the field; needed only when layers.field.
  SlopeFunction slope;
  /// The isoclines; drawn when layers.isoclines.
  std::vector<compute::Isocline> isoclines;
  /// The problem's curve as values. When set it is drawn with DrawCurve
  /// instead of the plot's stored pixels (for lines, or a view other than
  /// the one the pixels were made for).
  std::optional<std::vector<model::Point>> curve;
  /// The added solutions, coloured by AddedCurveColour in this order.
  std::vector<std::vector<model::Point>> added;
  /// When not empty, the colour of each added solution instead (a sweep).
  std::vector<std::uint8_t> added_colours;
  /// A known solution as values, drawn dashed under the problem's curve.
  std::vector<model::Point> known_solution;
  /// A legend over everything (a sweep's values); none when empty.
  std::vector<LegendEntry> legend;
  /// The events on the problem's curve, each marked with a small +.
  std::vector<model::Point> events;
  /// The section picture: only `section_points` as dots in kCurveColour,
  /// no curves.
  bool section = false;
  std::vector<model::Point> section_points;
};

/// Draws each isocline's curves joined, the slope 0 in kNullIsoclineColour
/// and the others in kIsoclineColour, clipped as DrawCurve clips. The
/// current colour is left unchanged.
void DrawIsoclines(const model::AxisScale& scale,
                   const std::vector<compute::Isocline>& isoclines,
                   Canvas& canvas);

/// The whole picture with its layers, bottom to top: DrawPlotAxes, the
/// field, the isoclines, the known solution, the problem's curve (its pixels or
/// `layers.curve`), the added curves (or the section's points instead of
/// every curve), the events' marks, the legend. With no layer at all this
/// is exactly DrawPlot.
void DrawLayeredPlot(const model::PlotData& plot,
                     std::string_view formula,
                     const BandTexts& band,
                     const model::AxisScale& scale,
                     const PictureLayers& layers,
                     Canvas& canvas);

}  // namespace draw
