#pragma once

// What the user has changed in a shown picture, and the pure rules by which
// keys and clicks change it. Computing and drawing are elsewhere, so these
// rules are tested without a terminal.

#include <optional>
#include <string>
#include <vector>

#include "bgi/picture_output.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "model/parameter.h"
#include "model/plot_data.h"
#include "model/screen_map.h"

namespace ui {

/// Crosshair steps in pixels: an arrow key, and Shift with an arrow key.
inline constexpr int kCrosshairStep = 8;
inline constexpr int kCrosshairBigStep = 32;
/// Rows the crosshair may stand on: those the curves can reach.
inline constexpr int kCrosshairTop = model::kYMaxRow;
inline constexpr int kCrosshairBottom = model::kYMinRow;

/// A picture pixel inside the plot area.
struct Crosshair {
  int column = 0;
  int row = 0;
  friend bool operator==(const Crosshair&, const Crosshair&) = default;
};

/// Whether (column, row) is a pixel the crosshair may stand on.
bool InPlotArea(int column, int row);

/// The band texts the explorer can show, chosen by the rules and worded at
/// the edge (explorer_texts.h).
enum class BandNote {
  None,
  Help,             ///< the keys, until the next key
  HelpIsoclines,    ///< the help's second page (H again): the isoclines
  TooManyCurves,    ///< a 17th solution was asked for
  NoValues,         ///< the picture's axes are unknown: no field, no solutions
  ViewNotPossible,  ///< the view cannot be computed (too narrow, too far)
  CurveFault,       ///< an added solution ended at a fault (see `fault`)
  Parameter,        ///< the selected parameter and its value
  NoParameters,     ///< a parameter key in a picture without parameters
};

/// The parameter keys: [ and ] step the selected value by a tenth of its
/// size, { and } by a hundredth (from zero: 0.1 and 0.01).
inline constexpr long double kParameterStep = 0.1L;
inline constexpr long double kParameterFineStep = 0.01L;

/// Everything the user has changed in one showing. A fresh state shows the
/// first picture unchanged.
struct ExplorerState {
  draw::Layers layers;
  /// Start points of the added solutions in the order added, at most
  /// compute::kMaxAddedCurves.
  std::vector<compute::Point> starts;
  std::optional<Crosshair> crosshair;
  /// The view asked for; nothing is the first picture's view.
  std::optional<compute::ViewRange> view;
  /// The axes of the picture shown now (kept up to date by whoever computes
  /// it); crosshair pixels become values through it.
  model::AxisScale scale{};
  /// False when the picture's values are unknown (a plot file whose axes do
  /// not read back): then only the keys that need no values work.
  bool values_known = true;
  BandNote note = BandNote::None;
  /// The fault of the last added solution that ended early (for CurveFault).
  std::optional<compute::FaultAt> fault;
  /// The problem's parameters as the keys have set them, their first
  /// values (0 returns to these) and the one the keys change.
  model::Parameters parameters;
  model::Parameters first_parameters;
  std::size_t selected_parameter = 0;
  /// False until P or a step key chose a parameter (the first P then shows
  /// the first one).
  bool parameter_selected = false;
};

/// The value one parameter key makes of `value`: up or down by a tenth of
/// its size (`fine`: a hundredth), rounded to a Real6; a step from zero is
/// 0.1 (0.01).
long double SteppedValue(long double value, bool up, bool fine);

/// What the caller does after an event.
enum class ExplorerAction {
  None,       ///< nothing changed
  Redraw,     ///< draw again; compute the solutions of new start points
  Recompute,  ///< the view changed: compute every curve for it, then draw
  End,        ///< Esc, or the window or input closed
};

/// Applies one key, click or resize to `state`:
/// R slope field, I isoclines, L joined curves, H or F1 help (until the
/// next key; again, its second page);
/// arrows show the crosshair at the centre, then move it by 8 pixels (32
/// with Shift); Enter or a left click in the plot area adds the solution
/// through the crosshair (the click moves it there first); Backspace
/// removes the last solution; + and - zoom by 2 about the crosshair (or the
/// centre); Ctrl with an arrow, PgUp, PgDn, Home and End move the view by a
/// quarter; P selects the next parameter, [ and ] step it down and up, { and
/// } ten times finer (each step keeps the view and computes every curve
/// again); 0 returns to the first view and the first values; Esc ends.
/// Letters in either case.
ExplorerAction HandleEvent(ExplorerState& state,
                           const bgi::PictureEvent& event);

}  // namespace ui
