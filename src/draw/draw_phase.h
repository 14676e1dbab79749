#pragma once

// The two pictures of a system dx/dt = f, dy/dt = g on the 640 × 480
// layout of the scalar picture, drawn onto any Canvas (framebuffer, SVG,
// PDF): the phase picture (the plane x, y with trajectories, direction
// field, nullclines, equilibria and separatrices) and the time picture
// (x(t) and y(t) of every trajectory).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/solve_system.h"
#include "draw/canvas.h"
#include "draw/draw_layers.h"
#include "draw/draw_plot.h"
#include "model/plot_data.h"
#include "model/projection3.h"
#include "model/value_point.h"

namespace draw {

/// Palette indices of the phase picture's layers (the field takes
/// kFieldColour, the problem's trajectory kCurveColour and the added ones
/// AddedCurveColour, as in the scalar picture).
inline constexpr std::uint8_t kFNullclineColour = bgi::kLightRed;    // f = 0
inline constexpr std::uint8_t kGNullclineColour = bgi::kLightGreen;  // g = 0
inline constexpr std::uint8_t kSeparatrixColour = bgi::kLightMagenta;
/// One period of each cycle found, joined, over the trajectories.
inline constexpr std::uint8_t kCycleColour = bgi::kLightBlue;
/// The time picture: the first two variables over t of every trajectory
/// (TimeColour gives the others).
inline constexpr std::uint8_t kTimeXColour = bgi::kYellow;
inline constexpr std::uint8_t kTimeYColour = bgi::kLightCyan;

/// The arrow heads of the direction field: two strokes of this many pixels
/// back from the tip.
inline constexpr int kArrowHeadLength = 5;

/// Which layers the phase picture shows besides the axes and trajectories.
struct PhaseLayers {
  bool field = false;
  bool nullclines = false;
  bool equilibria = false;
  bool separatrices = false;
  /// Trajectories joined by line segments instead of dots (nullclines and
  /// separatrices are always joined).
  bool lines = false;
  /// The time the field is drawn at when the formulas use t (t_min).
  long double field_t = 0.0L;
  /// The trajectories' colours in order (a sweep's); where it has none, the
  /// problem's takes kCurveColour and the added ones AddedCurveColour.
  std::vector<std::uint8_t> trajectory_colours;
  /// Drawn over everything at the top right when not empty.
  std::vector<LegendEntry> legend;
  /// The section picture: only the points where the trajectories cross
  /// their sections (in the trajectories' colours) instead of the
  /// trajectories.
  bool section = false;
  /// How the box of the 3-D view is seen (when the axes have a depth).
  model::View3 view3;
};

/// (f, g) at (x, y), or nothing where either faults or is not finite.
using DirectionFunction =
    std::function<std::optional<model::Point>(long double, long double)>;

/// Draws an arrow of kFieldSegmentLength pixels in kFieldColour through the
/// centre of each cell of the field's grid (kFieldColumns × kFieldRows over
/// the plot area), pointing the way (f, g) points there on the screen (the
/// axes' scales differ, so equal f and g are not 45° in general). All
/// arrows have the same length: the field shows directions, not speeds. A
/// cell where `direction` gives nothing or (0, 0) stays empty. The current
/// colour is left unchanged.
void DrawDirectionField(const model::AxisScale& scale,
                        const DirectionFunction& direction,
                        Canvas& canvas);

/// The phase picture of `solved` (the 3-D view of DrawView3Picture when
/// its axes have a depth), bottom to top: frame, band (`band`'s
/// hint and prefix + `equation`, CP437), axes x and y of PhaseAxes, the
/// direction field (of solved's formulas at t = layers.field_t), the
/// nullclines f = 0 and g = 0, the separatrices, the problem's trajectory,
/// the added trajectories (or, for the section picture, their sections'
/// points), the cycles (kCycleColour, joined), the marks of their events,
/// the equilibria's symbols, the legend; each layer only when `layers`
/// asks for it and solved holds it (the cycles whenever solved holds
/// them).
void DrawPhasePicture(const compute::Solved& solved,
                      std::string_view equation,
                      const BandTexts& band,
                      const PhaseLayers& layers,
                      Canvas& canvas);

/// The colour of the time picture's `index`-th coordinate: kTimeXColour,
/// kTimeYColour, light red, light green, light magenta, light blue, then
/// the added curves' colours.
std::uint8_t TimeColour(std::size_t index);

/// The time picture of `solved`: frame, band as in DrawPhasePicture, the
/// axes of TimeAxes (t across, named "t"), then every coordinate of
/// TimeCoordinates over t of every trajectory, the k-th in TimeColour(k),
/// as dots or, with `lines`, joined, and a legend that names them.
void DrawTimePicture(const compute::Solved& solved,
                     std::string_view equation,
                     const BandTexts& band,
                     bool lines,
                     Canvas& canvas);

}  // namespace draw
